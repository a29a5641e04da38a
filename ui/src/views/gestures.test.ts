import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createArtworkGesture } from './artworkGesture';
import { createSeekGesture, seekFillPercent, seekMax } from './seekGesture';

describe('artwork panel: drag or click', () => {
  let clock = 10_000;
  let menuJustClosed = false;
  const startDrag = vi.fn();
  const toggleLyrics = vi.fn();
  const gesture = () =>
    createArtworkGesture({ startDrag, toggleLyrics, recentlyClosedMenu: () => menuJustClosed, now: () => clock });

  beforeEach(() => {
    clock = 10_000;
    menuJustClosed = false;
    startDrag.mockClear();
    toggleLyrics.mockClear();
  });

  const click = (g: ReturnType<typeof gesture>, moveBy = 0, eqOpen = false) => {
    g.press(0, { x: 100, y: 100 }, eqOpen);
    if (moveBy) g.move({ x: 100 + moveBy, y: 100 }, false);
    g.release(0, eqOpen, true);
  };

  it('a move of exactly 5 px is still a click; 6 px drags the window and toggles nothing', () => {
    const g = gesture();
    click(g, 5);
    expect(toggleLyrics).toHaveBeenCalledTimes(1);
    expect(startDrag).not.toHaveBeenCalled();
    clock += 1000;
    click(g, 6);
    expect(startDrag).toHaveBeenCalledTimes(1);
    expect(toggleLyrics).toHaveBeenCalledTimes(1);
  });

  it('does not start a drag when the pointer is over a button', () => {
    const g = gesture();
    g.press(0, { x: 0, y: 0 }, false);
    g.move({ x: 0, y: 20 }, true);
    expect(startDrag).not.toHaveBeenCalled();
  });

  it('with the equaliser open, presses neither drag nor toggle', () => {
    const g = gesture();
    click(g, 0, true);
    click(g, 20, true);
    expect(startDrag).not.toHaveBeenCalled();
    expect(toggleLyrics).not.toHaveBeenCalled();
  });

  it('two clicks less than 400 ms apart toggle once; 400 ms apart toggle twice', () => {
    const g = gesture();
    click(g);
    clock += 399;
    click(g);
    expect(toggleLyrics).toHaveBeenCalledTimes(1);
    clock += 401;
    click(g);
    expect(toggleLyrics).toHaveBeenCalledTimes(2);
  });

  it('ignores a click that closes a native menu, other buttons, and clicks without a track', () => {
    const g = gesture();
    menuJustClosed = true;
    click(g);
    menuJustClosed = false;
    g.press(2, { x: 0, y: 0 }, false);
    g.release(2, false, true);
    g.release(0, false, true);
    g.press(0, { x: 0, y: 0 }, false);
    g.release(0, false, false);
    expect(toggleLyrics).not.toHaveBeenCalled();
  });
});

describe('seek bar', () => {
  let clock = 0;
  beforeEach(() => {
    clock = 1_000_000;
  });
  afterEach(() => vi.restoreAllMocks());

  it('sends at most one seek per 150 ms while dragging and the release position at the end', async () => {
    const seek = vi.fn(async (_seconds: number) => {});
    const shown = vi.fn();
    const g = createSeekGesture(seek, shown, () => clock);
    g.change(10);
    clock += 100;
    g.change(20);
    clock += 100;
    g.change(30);
    clock += 40;
    g.change(42);
    expect(seek.mock.calls.map(([s]) => s)).toEqual([10, 30]);
    expect(g.dragged()).toBe(42);
    await g.release();
    expect(seek.mock.calls.map(([s]) => s)).toEqual([10, 30, 42]);
    expect(g.dragged()).toBeNull();
    expect(shown).toHaveBeenLastCalledWith(null);
  });

  it('sends nothing more on release when the last change was sent, and starts afresh afterwards', async () => {
    const seek = vi.fn(async (_seconds: number) => {});
    const g = createSeekGesture(
      seek,
      () => {},
      () => clock,
    );
    g.change(10);
    await g.release();
    expect(seek).toHaveBeenCalledTimes(1);
    g.change(11);
    expect(seek).toHaveBeenCalledTimes(2);
  });

  it('logs a failed seek and still lets go of the dragged value', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const g = createSeekGesture(
      async () => Promise.reject('Cannot seek right now'),
      () => {},
      () => clock,
    );
    g.change(5);
    g.change(6);
    await g.release();
    expect(error).toHaveBeenCalledWith('Failed to seek:', 'Cannot seek right now');
    expect(g.dragged()).toBeNull();
  });

  it.each([
    [30, 120, 120, 25],
    [0, 0, 100, 0],
    [10, null, 100, 0],
    [200, 100, 100, 100],
  ])('value %d of duration %s: range to %d, fill %d%%', (value, duration, max, fill) => {
    expect(seekMax(duration)).toBe(max);
    expect(seekFillPercent(value, duration)).toBe(fill);
  });
});
