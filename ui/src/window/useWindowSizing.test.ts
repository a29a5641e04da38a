import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../store';
import { defaultState } from '../store/defaults';
import { createMainWindowSizer, handleResize } from './useWindowSizing';

let bridge: FakeBridge;
const windowCalls = () =>
  bridge.calls.filter((c) => c.cmd.startsWith('plugin:window|set_')).map((c) => [c.cmd.slice('plugin:window|'.length), c.args.value]);

beforeEach(() => {
  vi.useFakeTimers();
  bridge = installFakeBridge();
  bridge.answer('plugin:window|scale_factor', 2);
  useInterfaceStore.setState(defaultState());
});
afterEach(() => {
  bridge.uninstall();
  vi.useRealTimers();
});

describe('resizes of the main window', () => {
  it('keeps a dragged playlist height and sets the limits outside the request chain', async () => {
    bridge.answer('plugin:window|inner_size', { width: 640, height: 2000 });
    await handleResize(createMainWindowSizer(), { playlistOpen: true, compact: false });
    expect(useInterfaceStore.getState().playlistHeight).toBe(510);
    expect(windowCalls()).toEqual([
      ['set_min_size', { width: 320, height: 590 }],
      ['set_max_size', { width: 480, height: 8000 }],
    ]);
  });

  it('undoes a height drag of the hidden-playlist window, reading the size in logical px', async () => {
    bridge.answer('plugin:window|inner_size', { width: 800, height: 1400 });
    const sizer = createMainWindowSizer();
    const done = handleResize(sizer, { playlistOpen: false, compact: false });
    await vi.advanceTimersByTimeAsync(100);
    await done;
    expect(windowCalls()).toContainEqual(['set_size', { width: 400, height: 570 }]);
  });

  it('ignores resizes while a request runs or settles', async () => {
    bridge.answer('plugin:window|inner_size', { width: 640, height: 400 });
    const sizer = createMainWindowSizer();
    sizer.requestWindowSize(320, { playlistOpen: false, compact: true }, null, true);
    await vi.advanceTimersByTimeAsync(0);
    bridge.clear();
    await handleResize(sizer, { playlistOpen: false, compact: true });
    expect(bridge.calls).toEqual([]);
  });
});
