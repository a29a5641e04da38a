// The one lyric line in the compact player's 24 px box.
import { AnimatePresence, motion } from 'motion/react';
import type { LyricHint } from './lyricHint';
import { SlidingLyricLine } from './SlidingLyricLine';

export function CompactLyricHint({ hint }: { hint: LyricHint }) {
  return (
    <div data-testid="compact-lyric" className="mt-0.5 h-6 overflow-hidden">
      {hint?.kind === 'timed' ? (
        <SlidingLyricLine text={hint.text} distance={5} className="text-[11px] leading-6 font-medium text-primary/80" />
      ) : (
        <AnimatePresence initial={false}>
          {hint && (
            <motion.p
              key="plain"
              className="truncate text-[11px] leading-6 font-medium text-foreground/60"
              initial={{ opacity: 0 }}
              animate={{ opacity: 1 }}
              exit={{ opacity: 0 }}
            >
              {hint.text}
            </motion.p>
          )}
        </AnimatePresence>
      )}
    </div>
  );
}
