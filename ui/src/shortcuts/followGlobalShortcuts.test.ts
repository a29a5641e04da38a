import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { makeHarness, type Harness } from '../test/storeHarness';
import { followGlobalShortcuts } from './followGlobalShortcuts';

let h: Harness;
let runs: Record<string, string | null>[];
let stop: () => void;

beforeEach(() => {
  vi.useFakeTimers();
  h = makeHarness();
  runs = [];
  stop = followGlobalShortcuts(h.store, async () => void runs.push(h.store.getState().globalShortcuts));
});
afterEach(() => {
  stop();
  vi.useRealTimers();
  h.bridge.uninstall();
});

describe('following the system-wide bindings', () => {
  test('runs once, 300 ms after start', () => {
    vi.advanceTimersByTime(299);
    expect(runs).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(runs).toEqual([{}]);
  });

  test('a burst of changes gives one run with the last bindings', () => {
    vi.advanceTimersByTime(300);
    h.store.getState().setGlobalShortcut('g_play_pause', null);
    vi.advanceTimersByTime(200);
    h.store.getState().setGlobalShortcut('g_next_track', 'Ctrl+N');
    vi.advanceTimersByTime(300);
    expect(runs).toEqual([{}, { g_play_pause: null, g_next_track: 'Ctrl+N' }]);
  });

  test('bindings arriving from another window start a run', () => {
    vi.advanceTimersByTime(300);
    h.store.getState().applySyncedSettings({ globalShortcuts: { g_show_hide: 'Ctrl+H' } });
    vi.advanceTimersByTime(300);
    expect(runs.at(-1)).toEqual({ g_show_hide: 'Ctrl+H' });
  });

  test('other fields start no run', () => {
    vi.advanceTimersByTime(300);
    h.store.getState().setCustomShortcut('play_pause', 'K');
    vi.advanceTimersByTime(1000);
    expect(runs).toHaveLength(1);
  });

  test('stopping cancels a pending run', () => {
    stop();
    vi.advanceTimersByTime(1000);
    expect(runs).toEqual([]);
  });
});
