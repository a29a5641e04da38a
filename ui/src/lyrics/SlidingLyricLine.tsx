// A sung line that changes by sliding: the old text leaves upwards, then the new one rises.
// Keyed by the text, so a following line with the same words stays put. A line under a layer that
// hides it (`still`) changes at once: every frame of a slide there would paint the layer's blur
// over again, for a movement nobody sees.
import { AnimatePresence, motion } from 'motion/react';

const SLIDE = { duration: 0.2 } as const;

interface SlidingLyricLineProps {
  text: string;
  distance: number;
  className: string;
  still?: boolean;
}

export function SlidingLyricLine({ text, distance, className, still = false }: SlidingLyricLineProps) {
  if (still) return <p className={`truncate italic ${className}`}>{text}</p>;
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
