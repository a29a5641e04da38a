import { describe, expect, it } from 'vitest';
import { dbToGain } from './presets';
import { fillFraction, formatDb, sliderDb } from './sliderScale';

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
