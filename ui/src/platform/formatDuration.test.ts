import { describe, expect, it } from 'vitest';
import { formatClock, formatDuration } from './formatDuration';

describe('formatDuration', () => {
  it.each([
    [0, '--:--'],
    [null, '--:--'],
    [undefined, '--:--'],
    [7, '0:07'],
    [59.9, '0:59'],
    [185, '3:05'],
    [3600, '60:00'],
    [4500, '75:00'],
  ])('%s → %s', (seconds, text) => {
    expect(formatDuration(seconds)).toBe(text);
  });
});

describe('formatClock', () => {
  it.each([
    [0, '0:00'],
    [null, '0:00'],
    [Number.NaN, '0:00'],
    [-3, '0:00'],
    [61.5, '1:01'],
  ])('%s → %s', (seconds, text) => {
    expect(formatClock(seconds)).toBe(text);
  });
});
