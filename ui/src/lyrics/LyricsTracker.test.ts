import { describe, expect, test } from 'vitest';
import { followLyrics } from './LyricsTracker';
import { lyricHint } from './lyricHint';
import { lyricSlots } from './lyricSlots';
import { parseLyrics } from './parseLyrics';

const TIMED = '[00:05.00]one\n[00:10.00][Chorus] two\n[00:10.00]two again\n[00:15.00][Chorus]\n[00:20.00]last';

describe('following the position', () => {
  test.each([
    [0, -1, '...'],
    [4.99, -1, '...'],
    [5, 0, 'one'],
    [9.99, 0, 'one'],
    [10, 2, 'two again'],
    [15, 3, '...'],
    [19, 3, '...'],
    [20, 4, 'last'],
    [999, 4, 'last'],
  ])('at %s s the active entry is %s (%j)', (time, activeIndex, activeLine) => {
    const tracker = followLyrics(parseLyrics(TIMED), time);
    expect([tracker.activeIndex, tracker.activeLine]).toEqual([activeIndex, activeLine]);
  });

  test.each([
    ['plain words', 30],
    ['', 30],
    ['[00:10.00]', 30],
  ])('%j has no active entry', (text, time) => {
    expect(followLyrics(parseLyrics(text), time)).toMatchObject({ activeIndex: -1, activeLine: '...' });
  });
});

describe('the three overlay slots', () => {
  const lines = parseLyrics('[00:01.00]a\n[00:02.00]b\n[00:03.00]c').lines;
  const texts = (activeIndex: number) =>
    Object.values(lyricSlots(lines, activeIndex)).map((entry) => entry?.text ?? null);

  test.each([
    [-1, [null, null, 'a']],
    [0, [null, 'a', 'b']],
    [1, ['a', 'b', 'c']],
    [2, ['b', 'c', null]],
  ])('with active entry %s they hold %j', (activeIndex, expected) => {
    expect(texts(activeIndex)).toEqual(expected);
  });
});

describe('the players’ hint line', () => {
  test.each([
    ['timed, before the first entry', TIMED, 0, null],
    ['timed, on a line', TIMED, 6, { kind: 'timed', text: 'one' }],
    ['timed, on a bare marker', TIMED, 16, null],
    ['plain', 'Hello\nworld', 0, { kind: 'plain', text: 'Hello' }],
    ['plain of tags alone', '[ti:Song]', 0, { kind: 'plain', text: 'Lyrics' }],
    ['no lyrics', null, 0, null],
  ])('%s', (_, text, time, expected) => {
    expect(lyricHint(followLyrics(parseLyrics(text), time))).toEqual(expected);
  });
});
