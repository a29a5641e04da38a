import { describe, expect, it } from 'vitest';
import { dbToGain } from './presets';
import { dbAtPointer, fillFraction, formatDb, sliderDb } from './sliderScale';

describe('slider scale', () => {
  it.each([
    [0.1, -20, 0, '-20.0'],
    [1, 0, 0.5, '0.0'],
    [10, 20, 1, '20.0'],
    [dbToGain(6), 6, 0.65, '6.0'],
    [dbToGain(-3), -3, 0.425, '-3.0'],
    [dbToGain(-0.04), 0, 0.5, '0.0'],
    [0, -20, 0, '-20.0'],
    [100, 20, 1, '20.0'],
  ])('gain %s shows as %s dB, %s of the bar, "%s"', (gain, db, fill, text) => {
    expect(sliderDb(gain)).toBe(db);
    expect(fillFraction(sliderDb(gain))).toBeCloseTo(fill, 10);
    expect(formatDb(sliderDb(gain))).toBe(text);
  });
});

// A bar 128 px long with its top at y = 100: its centre (y = 164) is 0 dB, 3.2 px per dB.
describe('the value under the pointer', () => {
  it.each([
    [164, 0],
    [164 - 32, 10],
    [164 + 32, -10],
    [100, 20],
    [228, -20],
    [40, 20],
    [300, -20],
    [164 - 3.2 * 6.3, 6.3],
  ])('at y = %s is %s dB', (y, db) => {
    expect(dbAtPointer(y, 100, 128)).toBe(db);
  });
});
