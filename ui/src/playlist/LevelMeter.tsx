// The playing row's small level meter: three bars rising and falling at their own pace.
import { motion } from 'motion/react';

const BARS = [
  { heights: ['20%', '100%', '40%'], seconds: 0.5 },
  { heights: ['100%', '30%', '80%'], seconds: 0.7 },
  { heights: ['40%', '90%', '20%'], seconds: 0.6 },
];

export function LevelMeter() {
  return (
    <span aria-label="Playing" className="mb-0.5 ml-1 inline-flex h-2.5 w-2.5 items-end gap-px">
      {BARS.map(({ heights, seconds }, i) => (
        <motion.span
          key={i}
          className="w-full bg-accent-foreground"
          animate={{ height: heights }}
          transition={{ duration: seconds, repeat: Infinity, ease: 'linear' }}
        />
      ))}
    </span>
  );
}
