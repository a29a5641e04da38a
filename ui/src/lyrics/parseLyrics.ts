// Reads a track's lyrics text once: timed (LRC) text becomes entries sorted by time, anything
// else stays plain text without its identification tags.
import { stripSectionTags } from './stripSectionTags';

export interface TimedEntry {
  time: number;
  text: string;
}

export interface ParsedLyrics {
  isSynchronized: boolean;
  lines: TimedEntry[];
  plainText: string | null;
  firstLine: string | null;
}

// [mm:ss.xx], [mm:ss.xxx] and [mm:ss:xx]; one digit of minutes is not a time tag.
const TIME_TAG = /\[(\d{2}):(\d{2})[.:](\d{2,3})\]/g;
const ID_TAG = /\[(?:ti|ar|al|by|offset|length):[^\]\n]*\]/gi;

const NO_LYRICS: ParsedLyrics = { isSynchronized: false, lines: [], plainText: null, firstLine: null };

export function parseLyrics(lyrics: string | null | undefined): ParsedLyrics {
  if (!lyrics) return NO_LYRICS;
  // A fresh expression: a shared global one would carry `lastIndex` from the last call.
  if (!new RegExp(TIME_TAG.source).test(lyrics)) return parsePlain(lyrics);

  const lines = lyrics.split('\n').flatMap(timedEntriesOfLine);
  // Array.prototype.sort is stable, so entries of equal time keep their order in the text.
  lines.sort((a, b) => a.time - b.time);
  return {
    isSynchronized: true,
    lines,
    plainText: null,
    firstLine: lines.length > 0 ? stripSectionTags(lines[0].text) : null,
  };
}

function timedEntriesOfLine(line: string): TimedEntry[] {
  const times: number[] = [];
  let wordsStart = 0;
  for (const tag of line.matchAll(TIME_TAG)) {
    const [, minutes, seconds, fraction] = tag;
    const scale = fraction.length === 3 ? 1000 : 100;
    times.push(Number(minutes) * 60 + Number(seconds) + Number(fraction) / scale);
    wordsStart = tag.index + tag[0].length;
  }
  const text = line.slice(wordsStart).trim();
  if (times.length === 0 || text === '') return [];
  return times.map((time) => ({ time, text }));
}

function parsePlain(lyrics: string): ParsedLyrics {
  const plainText = lyrics.replace(ID_TAG, '').trim();
  const first = plainText
    .split('\n')
    .map(stripSectionTags)
    .find((line) => line !== '');
  return { isSynchronized: false, lines: [], plainText, firstLine: first ?? 'Lyrics' };
}
