// The three lines the overlay shows around the sung one.
import type { TimedEntry } from './parseLyrics';

export interface LyricSlots {
  previous: TimedEntry | null;
  current: TimedEntry | null;
  next: TimedEntry | null;
}

/** Before the first entry (`activeIndex` −1) only the next slot is filled, with the first entry. */
export function lyricSlots(lines: TimedEntry[], activeIndex: number): LyricSlots {
  return {
    previous: activeIndex > 0 ? lines[activeIndex - 1] : null,
    current: activeIndex >= 0 ? (lines[activeIndex] ?? null) : null,
    next: lines[activeIndex + 1] ?? null,
  };
}
