import { describe, expect, it } from 'vitest';
import { zoneAt, type ZoneLayout } from './dropZone';

const full = (extra: Partial<ZoneLayout> = {}): ZoneLayout => ({
  isCompact: false,
  isPlaylistOpen: true,
  height: 840,
  scale: 1,
  screenHeight: 1080,
  ...extra,
});

describe('zoneAt', () => {
  it.each([1, 1.5, 2])('a 320 × 840 window at scale %s: the lower zone starts 504 px below the top', (scale) => {
    const layout = full({ scale });
    expect(zoneAt(504 * scale, layout)).toBe('top');
    expect(zoneAt(505 * scale, layout)).toBe('bottom');
  });

  it.each([
    ['compact', full({ isCompact: true }), 800],
    ['playlist hidden', full({ isPlaylistOpen: false }), 800],
    ['height not measured yet', full({ height: 0 }), 800],
  ])('%s: everything is the upper zone', (_case, layout, y) => {
    expect(zoneAt(y, layout)).toBe('top');
  });

  it('a window taller than the screen splits at 0.6 of the screen', () => {
    const layout = full({ height: 2000, screenHeight: 1000 });
    expect(zoneAt(600, layout)).toBe('top');
    expect(zoneAt(601, layout)).toBe('bottom');
  });
});
