import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BridgeError, installFakeBridge, type FakeBridge } from '../bridge/fake';
import { invokeMenuCommand, recentlyClosedMenu } from './menu';

let bridge: FakeBridge;
beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(1_000_000);
  bridge = installFakeBridge();
});
afterEach(() => {
  bridge.uninstall();
  vi.useRealTimers();
});

describe('invokeMenuCommand and recentlyClosedMenu', () => {
  it('guards clicks for 150 ms after a menu returned', async () => {
    await invokeMenuCommand('show_context_menu', { isAlwaysOnTop: false, isCompact: true });
    expect(bridge.callsOf('show_context_menu')).toEqual([{ isAlwaysOnTop: false, isCompact: true }]);
    expect(recentlyClosedMenu()).toBe(true);
    vi.advanceTimersByTime(149);
    expect(recentlyClosedMenu()).toBe(true);
    vi.advanceTimersByTime(1);
    expect(recentlyClosedMenu()).toBe(false);
  });

  it('logs a failure, resolves, and does not count as a returned menu', async () => {
    vi.advanceTimersByTime(1000);
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    bridge.answer('show_track_context_menu', new BridgeError('Window not found'));
    await expect(invokeMenuCommand('show_track_context_menu', { index: 2 })).resolves.toBeUndefined();
    expect(error).toHaveBeenCalledWith('Menu error:', 'Window not found');
    expect(recentlyClosedMenu()).toBe(false);
  });

  it('sends an empty arguments object when none is given', async () => {
    await invokeMenuCommand('show_playlist_context_menu');
    expect(bridge.callsOf('show_playlist_context_menu')).toEqual([{}]);
  });
});
