import { describe, expect, it } from 'vitest';
import { dragTarget, moveEntry, OVERSCAN_ROWS, rowWindow } from './rowWindow';

describe('rowWindow, rows of 40 px', () => {
  it.each([
    ['the top of a long list', 0, 400, 10_000, { first: 0, end: 10 + OVERSCAN_ROWS }],
    ['the middle of a long list', 40_000, 400, 10_000, { first: 1000 - OVERSCAN_ROWS, end: 1010 + OVERSCAN_ROWS }],
    [
      'a row cut by the top edge stays made',
      40_020,
      400,
      10_000,
      { first: 1000 - OVERSCAN_ROWS, end: 1011 + OVERSCAN_ROWS },
    ],
    ['the end of the list', 399_600, 400, 10_000, { first: 9990 - OVERSCAN_ROWS, end: 10_000 }],
    ['a short list whole', 0, 400, 3, { first: 0, end: 3 }],
    ['a view not laid out yet shows a screenful', 0, 0, 10_000, { first: 0, end: 20 + OVERSCAN_ROWS }],
  ])('%s', (_case, scrollTop, viewHeight, count, expected) => {
    expect(rowWindow(scrollTop, viewHeight, 40, count)).toEqual(expected);
  });
});

describe('dragging a row', () => {
  it.each([
    ['less than half a row keeps its place', 5, 19, 5],
    ['half a row down passes the next', 5, 20, 6],
    ['up by two rows', 5, -80, 3],
    ['never past the first', 1, -400, 0],
    ['never past the last', 8, 400, 9],
  ])('%s', (_case, from, dy, to) => {
    expect(dragTarget(from, dy, 40, 10)).toBe(to);
  });

  it('moves one entry and keeps the others in order', () => {
    expect(moveEntry(['a', 'b', 'c', 'd'], 0, 2)).toEqual(['b', 'c', 'a', 'd']);
    expect(moveEntry(['a', 'b', 'c', 'd'], 3, 1)).toEqual(['a', 'd', 'b', 'c']);
  });
});
