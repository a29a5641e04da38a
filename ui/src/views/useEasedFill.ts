// Whether the seek fill eases to its new width. Playback moves it a fraction of a pixel ten times
// a second; easing those moves would only add frames that show no change, so they are drawn at
// once and only jumps (seeks, a new track) ease.
import { useEffect, useRef } from 'react';

/** In % of the bar: under 2.5 px even at the widest window. */
export const EASED_FILL_STEP = 0.5;

export function useEasedFill(fillPercent: number): boolean {
  const last = useRef(fillPercent);
  useEffect(() => {
    last.current = fillPercent;
  });
  return Math.abs(fillPercent - last.current) >= EASED_FILL_STEP;
}
