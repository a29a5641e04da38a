// The disc symbol of the coverless artwork, turning while the player plays. Its rings look the
// same at every angle, so only the two arcs turn: each step then repaints their small square, not
// the whole symbol, and does not reach so far as to be painted together with the level meter's
// step in one large rectangle reaching down to the playlist.
import { useLayoutEffect, useRef } from 'react';
import { Icon, type IconNode } from 'lucide-react';
import { keepStepPhase } from '../widgets/stepPhase';

const RINGS: IconNode = [
  ['circle', { cx: '12', cy: '12', r: '10', key: 'outer' }],
  ['circle', { cx: '12', cy: '12', r: '2', key: 'inner' }],
];

export function TurningDisc({ turning, testId }: { turning: boolean; testId?: string }) {
  const arcs = useRef<SVGGElement>(null);
  // On the beat of the page's other steps (see stepPhase).
  useLayoutEffect(() => (turning && arcs.current ? keepStepPhase(arcs.current) : undefined), [turning]);
  return (
    <Icon iconNode={RINGS} size={120} strokeWidth={1} className="text-foreground/10" aria-hidden>
      <g ref={arcs} data-testid={testId} className={turning ? 'disc-arcs disc-turning' : 'disc-arcs'}>
        <path d="M6 12c0-1.7.7-3.2 1.8-4.2" />
        <path d="M18 12c0 1.7-.7 3.2-1.8 4.2" />
      </g>
    </Icon>
  );
}
