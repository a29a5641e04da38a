// The thin seek track both players draw, with an invisible range control over it.
import { motion } from 'motion/react';
import { useLayoutEffect, useMemo, useRef } from 'react';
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
      <SeekRange
        value={seek.value}
        max={seek.max}
        onChange={seek.onChange}
        onPress={followPress}
        onRelease={seek.onRelease}
      />
    </div>
  );
}

interface SeekRangeProps {
  value: number;
  max: number;
  onChange(value: number): void;
  onPress(): void;
  onRelease(): void;
}

/**
 * The range control, made once: React writes every attribute of an input it renders anew (its name
 * and type too), and the bar renders with every shown change of the position. Its value and length
 * are written here only when they change.
 */
function SeekRange(props: SeekRangeProps) {
  const latest = useRef(props);
  const rangeRef = useRef<HTMLInputElement>(null);
  useLayoutEffect(() => {
    latest.current = props;
  });
  const { value, max } = props;
  useLayoutEffect(() => {
    const range = rangeRef.current!;
    for (const [name, shown] of [
      ['max', String(max)],
      ['value', String(value)],
    ] as const) {
      if (range.getAttribute(name) !== shown) range.setAttribute(name, shown);
    }
    // The attribute sets the value only until the user has moved the control.
    if (range.value !== String(value)) range.value = String(value);
  }, [value, max]);
  return useMemo(
    () => (
      <input
        ref={rangeRef}
        type="range"
        aria-label="Seek"
        className="range-overlay"
        min={0}
        step="any"
        onChange={(e) => latest.current.onChange(Number(e.currentTarget.value))}
        onPointerDown={() => latest.current.onPress()}
        onKeyUp={() => latest.current.onRelease()}
      />
    ),
    [],
  );
}
