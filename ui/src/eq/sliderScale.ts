// How a gain sits on an equaliser slider: −20 to +20 dB in tenths, 0 dB in the middle of the bar.
import { gainToDb } from './presets';

export const SLIDER_MIN_DB = -20;
export const SLIDER_MAX_DB = 20;

/**
 * The slider value of a linear gain. Kept inside the slider's range, so a silent band
 * (gain 0, −∞ dB) sits at the bottom instead of printing "-Infinity".
 */
export function sliderDb(gain: number): number {
  const db = Math.round(gainToDb(gain) * 10) / 10;
  // `|| 0` folds the −0 that a tiny cut rounds to into a plain 0.
  return Math.min(SLIDER_MAX_DB, Math.max(SLIDER_MIN_DB, db)) || 0;
}

/** How much of the bar the fill covers, from the bottom: 0 at −20 dB, 1 at +20 dB. */
export const fillFraction = (db: number) => (db - SLIDER_MIN_DB) / (SLIDER_MAX_DB - SLIDER_MIN_DB);

/** The value bubble's text: dB with one decimal. */
export const formatDb = (db: number) => db.toFixed(1);

/**
 * The value under the pointer at screen height `y`, on a bar whose top is at `barTop` and that
 * is `barHeight` long (the travel: the bar is as tall as its column allows): bottom −20 dB, top +20 dB,
 * in tenths.
 */
export function dbAtPointer(y: number, barTop: number, barHeight: number): number {
  const fraction = barHeight > 0 ? 1 - (y - barTop) / barHeight : 0.5;
  const db = Math.round((SLIDER_MIN_DB + fraction * (SLIDER_MAX_DB - SLIDER_MIN_DB)) * 10) / 10;
  return Math.min(SLIDER_MAX_DB, Math.max(SLIDER_MIN_DB, db)) || 0;
}
