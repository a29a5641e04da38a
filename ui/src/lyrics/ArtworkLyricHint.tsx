// The lyric line under the artist in the artwork panel, while the lyrics overlay is closed. Under
// the equaliser panel (`covered`) it keeps its words but changes them without sliding.
import { AnimatePresence, motion } from 'motion/react';
import { Music } from 'lucide-react';
import type { LyricHint } from './lyricHint';
import { SlidingLyricLine } from './SlidingLyricLine';

const SMALL_DARK_SHADOW = 'drop-shadow-[0_1px_2px_rgb(0_0_0/0.8)]';

interface ArtworkLyricHintProps {
  hint: LyricHint;
  hasCover: boolean;
  light: boolean;
  covered: boolean;
}

export function ArtworkLyricHint({ hint, hasCover, light, covered }: ArtworkLyricHintProps) {
  const shadow = hasCover && !light ? SMALL_DARK_SHADOW : '';
  const plainColor = !hasCover ? 'text-foreground/40' : light ? 'text-[#64748b]' : `text-[#94a3b8] ${shadow}`;
  return (
    <AnimatePresence initial={false}>
      {hint && (
        <motion.div
          key={hint.kind}
          data-testid="lyric-hint"
          className="mt-1.5 flex h-5 flex-col justify-center overflow-hidden"
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0, height: 0, marginTop: 0 }}
          transition={{ duration: 0.2 }}
        >
          {hint.kind === 'timed' ? (
            <SlidingLyricLine
              text={hint.text}
              distance={8}
              still={covered}
              className={`pr-2 text-xs leading-tight font-medium text-primary ${shadow}`}
            />
          ) : (
            <p className={`flex h-5 items-center gap-1.5 text-xs font-medium ${plainColor}`}>
              <Music size={12} className="shrink-0 opacity-70" aria-hidden />
              <span className="truncate">{hint.text}</span>
            </p>
          )}
        </motion.div>
      )}
    </AnimatePresence>
  );
}
