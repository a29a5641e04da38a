// The title bar's status dot: it pulses while the player plays and rests while it does not.
import { useLayoutEffect, useRef } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { keepStepPhase } from '../widgets/stepPhase';

export function StatusDot() {
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const dot = useRef<HTMLSpanElement>(null);
  // On the level meter's beat (see stepPhase).
  useLayoutEffect(() => (isPlaying && dot.current ? keepStepPhase(dot.current) : undefined), [isPlaying]);
  return <span ref={dot} className="window-status-dot h-2.5 w-2.5 rounded-full bg-primary" data-playing={isPlaying} />;
}
