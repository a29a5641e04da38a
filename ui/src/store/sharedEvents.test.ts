import { afterEach, expect, it } from 'vitest';
import { listen } from '../bridge';
import { entries, makeHarness, type Harness } from '../test/storeHarness';
import { listenToSharedEvents } from './sharedEvents';

let h: Harness;
afterEach(() => h?.bridge.uninstall());

it("a window keeps the change it sent, applies the others' syncs and shows toasts meant for every window, until unmounted", async () => {
  h = makeHarness({ label: 'settings' });
  const off = await listenToSharedEvents(h.store);
  h.store.getState().setActiveTheme('snow');
  await Promise.resolve();
  h.bridge.deliver('sync-settings', { isCompact: true });
  expect([h.store.getState().activeTheme, h.store.getState().isCompact]).toEqual(['snow', true]);
  expect(h.store.getState().toast).toEqual({ message: 'Theme: Snow White', iconType: 'palette' });
  off();
  h.bridge.deliver('sync-settings', { isCompact: false });
  expect(h.store.getState().isCompact).toBe(true);
});

// The playlist is the main window's: it sends it to nobody, and one set in another window (a
// shortcut there opening a folder) goes to the others, the main window among them, once.
it.each([
  ['main', []],
  ['settings', [3]],
])(
  'a playlist set in the %s window goes to the others as lists of %j entries, never to itself',
  async (label, sentLengths) => {
    h = makeHarness({ label });
    const heard: unknown[] = [];
    await listen('sync-settings', (e) => heard.push(e.payload));
    await h.store.getState().setPlaylist(entries('a', 'b', 'c'));
    expect(heard).toEqual([]);
    const sent = h.bridge.callsOf('plugin:event|emit').filter((a) => a.event === 'sync-settings');
    expect(sent.every((a) => a.others === true)).toBe(true);
    const playlists = sent.map((a) => (a.payload as { playlist?: unknown[] }).playlist).filter((p) => p !== undefined);
    expect(playlists.map((p) => p.length)).toEqual(sentLengths);
  },
);
