// The title bar's status dot: it pulses while the player plays and rests while it does not.
import { useRef } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { useSteppedMotion, type SteppedMotion } from '../widgets/stepPhase';

/** Dimming to half and back every 2 s, in ten steps each way, on the level meter's beat (see stepPhase). */
const PULSE: SteppedMotion = {
  keyframes: [{ opacity: 1, easing: 'steps(10)' }, { opacity: 0.5, easing: 'steps(10)' }, { opacity: 1 }],
  duration: 2000,
};

export function StatusDot() {
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const dot = useRef<HTMLSpanElement>(null);
  useSteppedMotion(dot, PULSE, isPlaying);
  return <span ref={dot} className="window-status-dot h-2.5 w-2.5 rounded-full bg-primary" data-playing={isPlaying} />;
}
