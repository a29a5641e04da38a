import { describe, expect, test } from 'vitest';
import { parseLyrics } from './parseLyrics';
import { stripSectionTags } from './stripSectionTags';

const entries = (text: string) => parseLyrics(text).lines.map((e) => [e.time, e.text]);

describe('stripSectionTags', () => {
  test.each([
    ['[Chorus] Hold on', 'Hold on'],
    ['[Verse 2: Lead]  Walking home  ', 'Walking home'],
    ['[Guitar Solo]', ''],
    ['[drums]', ''],
    ['[INTRO]Hey [Outro] you', 'Hey  you'],
    ['[Pre-Chorus] Almost', '[Pre-Chorus] Almost'],
    ['[Bridge without end', '[Bridge without end'],
    ['[ Chorus] spaced', '[ Chorus] spaced'],
    ['  plain words ', 'plain words'],
  ])('%j gives %j', (line, expected) => {
    expect(stripSectionTags(line)).toBe(expected);
  });
});

describe('parseLyrics, timed text', () => {
  test.each([
    ['[01:02:500]Hi', [[62.5, 'Hi']]],
    ['[00:12.34]Hi', [[12.34, 'Hi']]],
    ['[00:01.234] three digits ', [[1.234, 'three digits']]],
    [
      '[00:10.00][00:50.00]Same words',
      [
        [10, 'Same words'],
        [50, 'Same words'],
      ],
    ],
    ['[00:10.00]\n[00:11.00]   \n[00:12.00]kept', [[12, 'kept']]],
    ['[ar:Someone]\n[ti:Song]\n[00:01.00]one', [[1, 'one']]],
    [
      '[00:02.00]second\r\n[00:01.00]first\r\n',
      [
        [1, 'first'],
        [2, 'second'],
      ],
    ],
    [
      '[00:05.00]b\n[00:05.00]a',
      [
        [5, 'b'],
        [5, 'a'],
      ],
    ],
    ['intro text\n[00:03.00]tagged', [[3, 'tagged']]],
    [
      'words [00:04.00] then [00:06.00]after both',
      [
        [4, 'after both'],
        [6, 'after both'],
      ],
    ],
    [
      '[00:01.00]a\r[00:02.00]b\r[00:03.00]c',
      [
        [1, 'c'],
        [2, 'c'],
        [3, 'c'],
      ],
    ],
    ['[00:05.00][Chorus]', [[5, '[Chorus]']]],
  ])('%j gives its entries', (text, expected) => {
    const parsed = parseLyrics(text);
    expect(parsed.isSynchronized).toBe(true);
    expect(parsed.plainText).toBeNull();
    expect(entries(text)).toEqual(expected);
  });

  test.each([
    ['[00:01.00][Chorus] Hold on\n[00:02.00]next', 'Hold on'],
    ['[00:10.00]\n[ar:x]', null],
  ])('the first line of %j is %j', (text, firstLine) => {
    expect(parseLyrics(text).firstLine).toBe(firstLine);
  });
});

describe('parseLyrics, plain text and none', () => {
  test.each([
    [null, { isSynchronized: false, lines: [], plainText: null, firstLine: null }],
    ['', { isSynchronized: false, lines: [], plainText: null, firstLine: null }],
    ['[1:02.50]Hi', { isSynchronized: false, lines: [], plainText: '[1:02.50]Hi', firstLine: '[1:02.50]Hi' }],
    [
      '[ti:Song]\n[AR:Someone]\n\n[Verse 1]\nFirst words\nSecond words\n',
      { isSynchronized: false, lines: [], plainText: '[Verse 1]\nFirst words\nSecond words', firstLine: 'First words' },
    ],
    [
      '[ti:Song]\n[offset:+200]\n[length: 3:00]',
      { isSynchronized: false, lines: [], plainText: '', firstLine: 'Lyrics' },
    ],
    ['[Chorus]\n   \n', { isSynchronized: false, lines: [], plainText: '[Chorus]', firstLine: 'Lyrics' }],
    [
      '[00:01]not a tag',
      { isSynchronized: false, lines: [], plainText: '[00:01]not a tag', firstLine: '[00:01]not a tag' },
    ],
  ])('%j', (text, expected) => {
    expect(parseLyrics(text)).toEqual(expected);
  });
});
