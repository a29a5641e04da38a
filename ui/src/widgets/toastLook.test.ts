import { describe, expect, it } from 'vitest';
import { isDimToast, toastIcon } from './toastLook';

describe('toast icon', () => {
  it.each([
    ['Shuffle Disabled', true],
    ['Always on Top: OFF', true],
    ['Focus returned to Firefox', true],
    ['Theme: Emerald Dream', false],
    ['Repeat: ALL', false],
    ['Volume: 40%', false],
  ])('"%s" dim: %s', (message, dim) => {
    expect(isDimToast(message)).toBe(dim);
  });

  it.each([
    ['repeat1', 'repeat1'],
    ['palette', 'palette'],
    ['warning', null],
    [undefined, null],
  ])('icon type %s shows %s', (iconType, icon) => {
    expect(toastIcon(iconType)).toBe(icon);
  });
});
