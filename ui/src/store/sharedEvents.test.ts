import { afterEach, expect, it } from 'vitest';
import { makeHarness, type Harness } from '../test/storeHarness';
import { listenToSharedEvents } from './sharedEvents';

let h: Harness;
afterEach(() => h?.bridge.uninstall());

it('a window applies the sync it sent itself and shows toasts meant for every window, until unmounted', async () => {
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
