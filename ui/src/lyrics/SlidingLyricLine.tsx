// A sung line that changes by sliding: the old text leaves upwards, then the new one rises.
// Identified by its text, so a following line with the same words stays put. The slide is a
// stylesheet animation in four steps a phase (lyricSlide.css) rather than a script moving it every
// display frame: each painted frame costs about the same however small the change, so a change
// asks for eight of them instead of some twenty-five. A line under a layer that hides it (`still`)
// changes at once: every frame of a slide there would paint the layer's blur over again, for a
// movement nobody sees.
import { useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { setStepPhase } from '../widgets/stepPhase';
import './lyricSlide.css';

interface SlidingLyricLineProps {
  text: string;
  distance: number;
  className: string;
  still?: boolean;
}

type Phase = 'rest' | 'leave' | 'rise';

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

  // Each slide steps on the beat of the page's other animations (see stepPhase).
  const row = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => {
    if (current !== 'rest' && row.current) setStepPhase(row.current);
  }, [current]);

  const onAnimationEnd = () => {
    if (current === 'leave') {
      setShown(text);
      setPhase('rise');
    } else if (current === 'rise') {
      setPhase('rest');
    }
  };

  // The moving box fills the line's row, so the repaint of each step covers all the row's pixels,
  // the tops of tall glyphs over the line's own box included: moving the line alone left the
  // glyph tops of the last step's paint behind until the next full repaint.
  return (
    <div
      ref={row}
      className={`flex h-full flex-col justify-center${current === 'rest' ? '' : ` lyric-${current}`}`}
      style={{ '--lyric-slide': `${distance}px` } as CSSProperties}
      onAnimationEnd={onAnimationEnd}
    >
      <p className={`truncate italic ${className}`}>{still ? text : shown}</p>
    </div>
  );
}
