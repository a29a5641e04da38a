// A sung line that changes by sliding: the old text leaves upwards, then the new one rises.
// Keyed by the text, so a following line with the same words stays put.
import { AnimatePresence, motion } from 'motion/react';

const SLIDE = { duration: 0.2 } as const;

export function SlidingLyricLine({ text, distance, className }: { text: string; distance: number; className: string }) {
  return (
    <AnimatePresence mode="wait" initial={false}>
      <motion.p
        key={text}
        className={`truncate italic ${className}`}
        initial={{ opacity: 0, y: distance }}
        animate={{ opacity: 1, y: 0 }}
        exit={{ opacity: 0, y: -distance }}
        transition={SLIDE}
      >
        {text}
      </motion.p>
    </AnimatePresence>
  );
}
