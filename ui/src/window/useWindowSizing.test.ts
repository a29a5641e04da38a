import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import type { LayoutFlags } from './sizing';
import { createMainWindowSizer, handleResize, MAX_CORRECTIONS } from './useWindowSizing';

let bridge: FakeBridge;
const sizerFor = (flags: LayoutFlags) => createMainWindowSizer(() => flags);
const windowCalls = () =>
  bridge.calls
    .filter((c) => c.cmd.startsWith('plugin:window|set_'))
    .map((c) => [c.cmd.slice('plugin:window|'.length), c.args.value]);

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
    const flags = { playlistOpen: true, compact: false };
    await handleResize(sizerFor(flags), flags);
    expect(useInterfaceStore.getState().playlistHeight).toBe(510);
    expect(windowCalls()).toEqual([
      ['set_min_size', { width: 320, height: 590 }],
      ['set_max_size', { width: 480, height: 8000 }],
    ]);
  });

  it('undoes a height drag of the hidden-playlist window, reading the size in logical px', async () => {
    bridge.answer('plugin:window|inner_size', { width: 800, height: 1400 });
    const flags = { playlistOpen: false, compact: false };
    const sizer = sizerFor(flags);
    const done = handleResize(sizer, flags);
    await vi.advanceTimersByTimeAsync(100);
    await done;
    expect(windowCalls()).toContainEqual(['set_size', { width: 400, height: 570 }]);
  });

  it('ignores resizes while a request runs or settles', async () => {
    bridge.answer('plugin:window|inner_size', { width: 640, height: 400 });
    const flags = { playlistOpen: false, compact: true };
    const sizer = sizerFor(flags);
    sizer.requestWindowSize(320, flags, null, true);
    await vi.advanceTimersByTimeAsync(0);
    bridge.clear();
    await handleResize(sizer, flags);
    expect(bridge.calls).toEqual([]);
  });

  it('checks once more after the settle when a resize came during it, and corrects the height', async () => {
    const flags = { playlistOpen: false, compact: false };
    const sizer = sizerFor(flags);
    bridge.answer('plugin:window|inner_size', { width: 640, height: 980 });
    sizer.requestWindowSize(320, flags, null, true);
    await vi.advanceTimersByTimeAsync(0);
    // The user's last width drag lands inside the settle and is dropped there...
    bridge.answer('plugin:window|inner_size', { width: 800, height: 980 });
    await handleResize(sizer, flags);
    bridge.clear();
    await vi.advanceTimersByTimeAsync(100);
    // ...and is answered once the settle is over.
    expect(windowCalls()).toContainEqual(['set_size', { width: 400, height: 570 }]);

    // A window that keeps refusing the height is asked a few times, not for ever.
    bridge.clear();
    await vi.advanceTimersByTimeAsync(5000);
    expect(windowCalls().filter(([op]) => op === 'set_size')).toHaveLength(MAX_CORRECTIONS - 1);
  });

  it('drops a resize read while another request waits, so no older width runs after the later ones', async () => {
    const flags = { playlistOpen: true, compact: false };
    const sizer = sizerFor(flags);
    // Two resizes read the window (420 × 610 in logical px) before either request has started.
    bridge.answer('plugin:window|inner_size', { width: 840, height: 1220 });
    void handleResize(sizer, flags);
    void handleResize(sizer, flags);
    await vi.advanceTimersByTimeAsync(0);
    bridge.answer('plugin:window|inner_size', { width: 840, height: 1380 }); // the window takes the size
    await vi.advanceTimersByTimeAsync(1000);
    expect(windowCalls().filter(([op]) => op === 'set_size')).toEqual([['set_size', { width: 420, height: 690 }]]);
  });

  it('runs a check asked for while another runs once more, so a size that changed meanwhile is corrected', async () => {
    const flags = { playlistOpen: false, compact: false };
    const sizer = sizerFor(flags);
    bridge.answer('plugin:window|inner_size', { width: 640, height: 980 }); // in shape
    const first = sizer.correct();
    // The window is widened while the first check is reading the old size.
    bridge.answer('plugin:window|inner_size', { width: 800, height: 980 });
    void sizer.correct();
    await vi.advanceTimersByTimeAsync(2000);
    await first;
    expect(windowCalls()).toContainEqual(['set_size', { width: 400, height: 570 }]);
  });
});
