// Whether the seek fill eases to its new width. Playback moves it a pixel at a time; easing those
// moves would only add frames that show no change, so they are drawn at once and only jumps
// (seeks, a new track) ease.
import { useEffect, useRef } from 'react';

/** In % of the bar: under 2.5 px even at the widest window. */
export const EASED_FILL_STEP = 0.5;
/** A move of fewer device pixels is playback's, however narrow the bar (the compact one). */
const EASED_FILL_PIXELS = 2;

/** `pixels`: the bar's width in device pixels, 0 while it is not measured. */
export function useEasedFill(fillPercent: number, pixels: number): boolean {
  const last = useRef(fillPercent);
  useEffect(() => {
    last.current = fillPercent;
  });
  const step = pixels > 0 ? Math.max(EASED_FILL_STEP, (EASED_FILL_PIXELS / pixels) * 100) : EASED_FILL_STEP;
  return Math.abs(fillPercent - last.current) >= step;
}
