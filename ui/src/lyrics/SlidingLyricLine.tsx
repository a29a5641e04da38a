// A sung line that changes by sliding: the old text leaves upwards, then the new one rises.
// Identified by its text, so a following line with the same words stays put. The slide moves in
// four steps a phase rather than at every display frame: each painted frame costs about the same
// however small the change, so a change asks for eight of them instead of some twenty-five. A line
// under a layer that hides it (`still`) changes at once: every frame of a slide there would paint
// the layer's blur over again, for a movement nobody sees.
import { useEffect, useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { startOnBeat } from '../widgets/stepPhase';

interface SlidingLyricLineProps {
  text: string;
  distance: number;
  className: string;
  still?: boolean;
}

type Phase = 'rest' | 'leave' | 'rise';
type Slides = Record<'leave' | 'rise', Animation>;

const SLIDE_MS = 200;

function slideFrames(phase: 'leave' | 'rise', distance: number): Keyframe[] {
  const at = (y: number, opacity: number) => ({ opacity, transform: `translateY(${y}px)` });
  return phase === 'leave' ? [at(0, 1), at(-distance, 0)] : [at(distance, 0), at(0, 1)];
}

/**
 * The row's two slides, made once and played again for every line, each starting on the beat of
 * the page's other animations (see stepPhase). A new animation for every line, or a stylesheet's
 * one whose start the script sets, would each leave WebKit holding memory for good.
 */
function useSlides(row: RefObject<HTMLElement | null>, distance: number, onEnd: (phase: Phase) => void) {
  const slides = useRef<Slides | null>(null);
  const ended = useRef(onEnd);
  ended.current = onEnd;

  useEffect(() => {
    for (const phase of ['leave', 'rise'] as const)
      (slides.current?.[phase].effect as KeyframeEffect | null)?.setKeyframes(slideFrames(phase, distance));
  }, [distance]);
  // A row taken away ends nothing: neither slide reports a finish to it.
  useEffect(
    () => () => {
      slides.current?.leave.cancel();
      slides.current?.rise.cancel();
    },
    [],
  );

  /** Shows `phase` from its start, or the line at rest; false where the page cannot animate. */
  return (phase: Phase): boolean => {
    const element = row.current;
    if (!element || typeof element.animate !== 'function') return false;
    if (!slides.current) {
      const make = (kind: 'leave' | 'rise') => {
        const slide = element.animate(slideFrames(kind, distance), {
          duration: SLIDE_MS,
          easing: 'steps(4, end)',
          // The leaving line stays gone until the new text rises.
          fill: kind === 'leave' ? 'forwards' : 'none',
        });
        slide.cancel();
        slide.onfinish = () => ended.current(kind);
        return slide;
      };
      slides.current = { leave: make('leave'), rise: make('rise') };
    }
    const { leave, rise } = slides.current;
    if (phase !== 'leave') leave.cancel();
    if (phase !== 'rise') rise.cancel();
    if (phase !== 'rest') startOnBeat(slides.current[phase]);
    return true;
  };
}

export function SlidingLyricLine({ text, distance, className, still = false }: SlidingLyricLineProps) {
  const [shown, setShown] = useState(text);
  const [phase, setPhase] = useState<Phase>('rest');

  // A new text starts the old one leaving; a text that changes again while a line moves is
  // picked up when the leaving one is gone, so only the latest rises.
  let current = phase;
  if (still) {
    if (shown !== text || phase !== 'rest') {
      setShown(text);
      setPhase('rest');
    }
    current = 'rest';
  } else if (text !== shown && phase !== 'leave') {
    setPhase('leave');
    current = 'leave';
  }

  const row = useRef<HTMLDivElement>(null);
  const latest = useRef(text);
  latest.current = text;
  const show = useSlides(row, distance, (ended) => {
    if (ended === 'leave') {
      setShown(latest.current);
      setPhase('rise');
    } else {
      setPhase('rest');
    }
  });
  useLayoutEffect(() => {
    // Where nothing can move, the new line is simply there.
    if (!show(current) && current !== 'rest') {
      setShown(latest.current);
      setPhase('rest');
    }
    // Only a new phase starts a slide; `show` is new on every render.
  }, [current]);

  // The moving box fills the line's row, so the repaint of each step covers all the row's pixels,
  // the tops of tall glyphs over the line's own box included: moving the line alone left the
  // glyph tops of the last step's paint behind until the next full repaint.
  return (
    <div ref={row} className="flex h-full flex-col justify-center" data-slide={current}>
      <p className={`truncate italic ${className}`}>{still ? text : shown}</p>
    </div>
  );
}
