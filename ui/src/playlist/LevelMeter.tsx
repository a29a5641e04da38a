// The playing row's small level meter: three bars rising and falling at their own pace (0.5 s,
// 0.7 s and 0.6 s), drawn by the stylesheet's level-meter keyframes, stepping on the twentieths of
// a second (see stepPhase).
import { useLayoutEffect, useRef } from 'react';
import { keepStepPhase } from '../widgets/stepPhase';

export function LevelMeter() {
  const meter = useRef<HTMLSpanElement>(null);
  useLayoutEffect(() => (meter.current ? keepStepPhase(meter.current, 0) : undefined), []);
  return (
    <span ref={meter} aria-label="Playing" className="level-meter mb-0.5 ml-1 inline-flex h-2.5 w-2.5 items-end gap-px">
      <span className="level-meter-bar w-full bg-accent-foreground" />
      <span className="level-meter-bar w-full bg-accent-foreground" />
      <span className="level-meter-bar w-full bg-accent-foreground" />
    </span>
  );
}
