// The thin seek track both players draw, with an invisible range control over it.
import { motion } from 'motion/react';
import { useEasedFill } from './useEasedFill';
import type { SeekBar } from './useSeekBar';
import { useReleaseAnywhere } from '../widgets/usePointerFollower';

const SPRING = { type: 'spring', duration: 0.1, bounce: 0 } as const;
const AT_ONCE = { duration: 0 } as const;

export function SeekTrack({ seek, springFill = false }: { seek: SeekBar; springFill?: boolean }) {
  const fill = `${seek.fillPercent}%`;
  // A release outside the bar ends the drag too, so the bar follows playback again.
  const followPress = useReleaseAnywhere(seek.onRelease);
  const eased = useEasedFill(seek.fillPercent, seek.pixels);
  return (
    <div ref={seek.trackRef} className="range-track relative h-1 w-full rounded-full bg-foreground/10">
      {springFill ? (
        <motion.div
          className="absolute inset-y-0 left-0 rounded-full bg-primary"
          initial={false}
          animate={{ width: fill }}
          transition={eased ? SPRING : AT_ONCE}
        />
      ) : (
        <div
          data-testid="seek-fill"
          className={`absolute inset-y-0 left-0 rounded-full bg-primary ${eased ? 'transition-[width] duration-75' : ''}`}
          style={{ width: fill }}
        />
      )}
      <input
        type="range"
        aria-label="Seek"
        className="range-overlay"
        min={0}
        max={seek.max}
        step="any"
        value={seek.value}
        onChange={(e) => seek.onChange(Number(e.currentTarget.value))}
        onPointerDown={followPress}
        onKeyUp={seek.onRelease}
      />
    </div>
  );
}
