import { describe, expect, it } from 'vitest';
import { nearestScrollTop } from './useScrollToCurrent';

describe('nearestScrollTop, for a list 100 px high scrolled to 200', () => {
  it.each([
    ['a row in view stays', 250, 40, null],
    ['a row touching both edges stays', 200, 100, null],
    ['a row above comes to the top', 150, 40, 150],
    ['a row partly above comes to the top', 180, 40, 180],
    ['a row below comes to the bottom', 320, 40, 260],
    ['a row taller than the list shows its top', 400, 150, 400],
  ])('%s', (_case, rowTop, rowHeight, expected) => {
    expect(nearestScrollTop(200, 100, rowTop, rowHeight)).toBe(expected);
  });
});
