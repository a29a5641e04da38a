// The playing row's small level meter: three bars rising and falling at their own pace (0.5 s,
// 0.7 s and 0.6 s), twenty steps a second (a 10 px bar has no more heights to show), on the beat
// of the page's other steps (see stepPhase). The current row keeps its meter while the player is
// paused, hidden and still, so that playing again plays the same animations again.
import { useRef } from 'react';
import { useSteppedMotion, type SteppedMotion } from '../widgets/stepPhase';

/** A bar's heights at the start, the middle and the end of its period, in steps of 50 ms. */
function bar(heights: [number, number, number], duration: number): SteppedMotion {
  const steps = `steps(${Math.round(duration / 100)})`;
  const [start, middle, end] = heights.map((h) => `scaleY(${h})`);
  return {
    keyframes: [{ transform: start, easing: steps }, { transform: middle, easing: steps }, { transform: end }],
    duration,
  };
}

const BARS = [bar([0.2, 1, 0.4], 500), bar([1, 0.3, 0.8], 700), bar([0.4, 0.9, 0.2], 600)];

function Bar({ motion, running }: { motion: SteppedMotion; running: boolean }) {
  const element = useRef<HTMLSpanElement>(null);
  useSteppedMotion(element, motion, running);
  return <span ref={element} className="level-meter-bar w-full bg-accent-foreground" />;
}

export function LevelMeter({ running }: { running: boolean }) {
  return (
    <span
      aria-label={running ? 'Playing' : undefined}
      className={`level-meter mb-0.5 ml-1 h-2.5 w-2.5 items-end gap-px ${running ? 'inline-flex' : 'hidden'}`}
    >
      {BARS.map((motion, i) => (
        <Bar key={i} motion={motion} running={running} />
      ))}
    </span>
  );
}
