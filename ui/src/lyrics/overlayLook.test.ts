import { describe, expect, test } from 'vitest';
import { outlineShadow, wheelFontSize } from './overlayLook';

describe('wheel steps of the lyrics size', () => {
  test.each([
    [24, 100, 23],
    [24, -100, 25],
    [24, 0, 25],
    [12, 1, 12],
    [50, -1, 50],
    [13, 1, 12],
  ])('%s with a vertical movement of %s gives %s', (size, deltaY, expected) => {
    expect(wheelFontSize(size, deltaY)).toBe(expected);
  });

  test('twenty steps down from 24 stop at 12', () => {
    let size = 24;
    for (let i = 0; i < 20; i++) size = wheelFontSize(size, 1);
    expect(size).toBe(12);
  });
});

test('the outline is eight unblurred copies, one in each direction', () => {
  expect(outlineShadow(1.5, 0.5).split(', ')).toEqual([
    '-1.5px -1.5px 0 rgb(0 0 0 / 0.5)',
    '1.5px -1.5px 0 rgb(0 0 0 / 0.5)',
    '-1.5px 1.5px 0 rgb(0 0 0 / 0.5)',
    '1.5px 1.5px 0 rgb(0 0 0 / 0.5)',
    '0px -1.5px 0 rgb(0 0 0 / 0.5)',
    '0px 1.5px 0 rgb(0 0 0 / 0.5)',
    '-1.5px 0px 0 rgb(0 0 0 / 0.5)',
    '1.5px 0px 0 rgb(0 0 0 / 0.5)',
  ]);
});
