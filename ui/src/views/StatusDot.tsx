// The title bar's status dot: it pulses while the player plays and rests while it does not.
import { useLayoutEffect, useRef } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { STEP_MS, keepStepPhase } from '../widgets/stepPhase';

export function StatusDot() {
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const isEqOpen = useInterfaceStore((s) => s.isEqOpen);
  const dot = useRef<HTMLSpanElement>(null);
  // On the level meter's beat, but halfway between its steps over the equaliser's blur (see stepPhase).
  const phase = isEqOpen ? STEP_MS / 2 : 0;
  useLayoutEffect(() => (isPlaying && dot.current ? keepStepPhase(dot.current, phase) : undefined), [isPlaying, phase]);
  return <span ref={dot} className="window-status-dot h-2.5 w-2.5 rounded-full bg-primary" data-playing={isPlaying} />;
}
