import { describe, expect, it } from 'vitest';
import { nextThemeId, prevThemeId, themeCycleOrder, themeDisplayName } from './catalog';

describe('theme cycle', () => {
  it('steps through the eight presets and then the three slots', () => {
    expect(themeCycleOrder).toEqual([
      'dark',
      'zest',
      'vibrant',
      'midnight',
      'snow',
      'mica',
      'rose',
      'parchment',
      'custom1',
      'custom2',
      'custom3',
    ]);
  });

  it.each([
    ['parchment', 'custom1', 'rose'],
    ['custom3', 'dark', 'custom2'],
    ['dark', 'zest', 'custom3'],
    ['no-such-theme', 'dark', 'custom2'],
  ])('from %s: next %s, previous %s', (id, next, prev) => {
    expect(nextThemeId(id)).toBe(next);
    expect(prevThemeId(id)).toBe(prev);
  });

  it('a full cycle in either direction returns to the start', () => {
    let forward = 'snow';
    let backward = 'snow';
    for (let i = 0; i < themeCycleOrder.length; i++) {
      forward = nextThemeId(forward);
      backward = prevThemeId(backward);
    }
    expect([forward, backward]).toEqual(['snow', 'snow']);
  });

  it.each([
    ['mica', 'Emerald Dream'],
    ['custom2', 'Custom Second'],
    ['ocean', 'Ocean'],
  ])('%s is called %s', (id, name) => {
    expect(themeDisplayName(id)).toBe(name);
  });
});
