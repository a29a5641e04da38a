// The title bar's status dot: it pulses while the player plays and rests while it does not.
import { useEffect, useRef, useState } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { useSteppedMotion, type SteppedMotion } from '../widgets/stepPhase';

/** Dimming to half and back every 2 s, in ten steps each way, on the level meter's beat (see stepPhase). */
const PULSE: SteppedMotion = {
  keyframes: [{ opacity: 1, easing: 'steps(10)' }, { opacity: 0.5, easing: 'steps(10)' }, { opacity: 1 }],
  duration: 2000,
};

/** Whether the stylesheet dims the dot: another window of the program has the focus (see useFocusAttributes). */
function useDimmed(): boolean {
  const dimmedNow = () => {
    const root = document.documentElement;
    return root.dataset.appFocused === 'true' && root.dataset.windowFocused === 'false';
  };
  const [dimmed, setDimmed] = useState(dimmedNow);
  useEffect(() => {
    const watch = new MutationObserver(() => setDimmed(dimmedNow()));
    watch.observe(document.documentElement, {
      attributes: true,
      attributeFilter: ['data-app-focused', 'data-window-focused'],
    });
    return () => watch.disconnect();
  }, []);
  return dimmed;
}

export function StatusDot() {
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const dimmed = useDimmed();
  const dot = useRef<HTMLSpanElement>(null);
  // Dimmed, it rests: the pulse would move its opacity over the dimmed one.
  useSteppedMotion(dot, PULSE, isPlaying && !dimmed);
  return <span ref={dot} className="window-status-dot h-2.5 w-2.5 rounded-full bg-primary" data-playing={isPlaying} />;
}
