// The lyrics state every lyrics view reads: the parsed text followed to the playback position.
import { stripSectionTags } from './stripSectionTags';
import type { ParsedLyrics, TimedEntry } from './parseLyrics';

export interface LyricsTracker extends ParsedLyrics {
  activeIndex: number;
  activeLine: string;
}

/** The last entry not later than `time` (the last of equal times), −1 before the first. */
export function findActiveIndex(lines: TimedEntry[], time: number): number {
  let active = -1;
  for (let i = 0; i < lines.length && lines[i].time <= time; i++) active = i;
  return active;
}

/** The active entry at `currentTime`; always −1 for plain lyrics. */
export function activeIndexAt(parsed: ParsedLyrics, currentTime: number): number {
  return parsed.isSynchronized ? findActiveIndex(parsed.lines, currentTime) : -1;
}

export function followLyrics(parsed: ParsedLyrics, currentTime: number): LyricsTracker {
  return trackerAt(parsed, activeIndexAt(parsed, currentTime));
}

export function trackerAt(parsed: ParsedLyrics, activeIndex: number): LyricsTracker {
  const stripped = activeIndex >= 0 ? stripSectionTags(parsed.lines[activeIndex].text) : '';
  return { ...parsed, activeIndex, activeLine: stripped || '...' };
}
