import { describe, expect, it } from 'vitest';
import { baseHeight, layoutFor, resizeReaction } from './sizing';

const shown = { playlistOpen: true, compact: false };
const hidden = { playlistOpen: false, compact: false };
const compact = { playlistOpen: true, compact: true };

describe('layoutFor', () => {
  it.each([
    [
      'first start: 320 wide, playlist shown, height 350',
      320,
      shown,
      null,
      350,
      { width: 320, height: 840 },
      590,
      8000,
    ],
    ['playlist hidden at 360', 360, hidden, null, 350, { width: 360, height: 530 }, 530, 530],
    ['playlist shown again at 360', 360, shown, null, 350, { width: 360, height: 880 }, 630, 8000],
    ['hidden, widened to 400: height follows', 400, hidden, 490, 350, { width: 400, height: 570 }, 570, 570],
    ['hidden, height dragged alone: undone', 320, hidden, 700, 350, { width: 320, height: 490 }, 490, 490],
    ['shown, dragged below the smallest: snaps to 590', 320, shown, 500, 350, { width: 320, height: 590 }, 590, 8000],
    ['shown, tall enough: size kept', 320, shown, 1000, 350, null, 590, 8000],
    ['compact at 400', 400, compact, null, 350, { width: 400, height: 80 }, 80, 80],
    ['compact, height dragged: undone', 400, compact, 300, 350, { width: 400, height: 80 }, 80, 80],
    ['compact wider than allowed: 480', 700, compact, null, 350, { width: 480, height: 80 }, 80, 80],
    ['narrower than allowed: 320', 200, hidden, null, 350, { width: 320, height: 490 }, 490, 490],
    ['wider than allowed with the playlist: 480', 600, shown, null, 200, { width: 480, height: 850 }, 750, 8000],
  ])('%s', (_case, width, flags, height, playlistHeight, size, minHeight, maxHeight) => {
    expect(layoutFor(width, flags, height, playlistHeight)).toEqual({
      size,
      min: { width: 320, height: minHeight },
      max: { width: 480, height: maxHeight },
    });
  });

  it('uses the whole-number part of the base height for fractional widths', () => {
    expect(baseHeight(320)).toBe(490);
    expect(baseHeight(333.6)).toBe(503);
    expect(layoutFor(333.6, hidden, null, 350).size).toEqual({ width: 333.6, height: 503 });
  });
});

describe('resizeReaction', () => {
  it.each([
    ['hidden, widened to 400', { width: 400, height: 490 }, hidden, { kind: 'request', height: 490 }],
    ['hidden, within 2 px of the base', { width: 320, height: 492 }, hidden, { kind: 'none' }],
    ['hidden, 3 px off the base', { width: 320, height: 487 }, hidden, { kind: 'request', height: 487 }],
    ['compact, within 2 px', { width: 320, height: 82 }, compact, { kind: 'none' }],
    ['compact, height dragged', { width: 320, height: 83 }, compact, { kind: 'request', height: 83 }],
    ['shown, dragged below 590', { width: 320, height: 589 }, shown, { kind: 'request', height: 589 }],
  ])('%s', (_case, size, flags, reaction) => {
    expect(resizeReaction(size, flags)).toEqual(reaction);
  });

  it.each([
    [1000, 510],
    [590, 100],
  ])('shown at 320, dragged to %i: the playlist keeps %i px', (height, playlistHeight) => {
    expect(resizeReaction({ width: 320, height }, shown)).toEqual({
      kind: 'keepPlaylistHeight',
      playlistHeight,
      min: { width: 320, height: 590 },
      max: { width: 480, height: 8000 },
    });
  });
});
