import { afterEach, expect, it } from 'vitest';
import { listen } from '../bridge';
import { entries, makeHarness, type Harness } from '../test/storeHarness';
import { listenToSharedEvents } from './sharedEvents';

let h: Harness;
afterEach(() => h?.bridge.uninstall());

it('a window keeps the change it sent, applies the others\' syncs and shows toasts meant for every window, until unmounted', async () => {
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

it('a window that sets the playlist does not receive it back; the other windows are sent it once', async () => {
  h = makeHarness();
  const heard: unknown[] = [];
  await listen('sync-settings', (e) => heard.push(e.payload));
  await h.store.getState().setPlaylist(entries('a', 'b', 'c'));
  expect(heard).toEqual([]);
  const sent = h.bridge.callsOf('plugin:event|emit').filter((a) => a.event === 'sync-settings');
  expect(sent.map((a) => [a.others, (a.payload as { playlist?: unknown[] }).playlist?.length])).toEqual([[true, 3]]);
});
