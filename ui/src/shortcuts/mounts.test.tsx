import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../bridge/fake';

let bridge: FakeBridge;

/** A fresh page of the window `kind`: the window kind and the store are read once per page. */
async function page(query: string) {
  window.history.replaceState({}, '', `/${query}`);
  vi.resetModules();
  const [{ AppShortcutHandler }, { GlobalShortcutRegistrar }, { useInterfaceStore }] = await Promise.all([
    import('./AppShortcutHandler'),
    import('./GlobalShortcutRegistrar'),
    import('../app/interfaceStore'),
    // Loaded ahead so that the registrar's own import of it settles within the test.
    import('./globalShortcutService'),
  ]);
  useInterfaceStore.setState({ globalShortcuts: { g_play_pause: 'Ctrl+Alt+P' } });
  const view = render(
    <>
      <AppShortcutHandler />
      <GlobalShortcutRegistrar />
    </>,
  );
  await act(() => settle());
  return view;
}

const pressKey = (key: string) =>
  act(() => void document.body.dispatchEvent(new KeyboardEvent('keydown', { key, code: key, bubbles: true })));
const emitted = () =>
  bridge
    .callsOf('plugin:event|emit')
    .filter((a) => a.event !== 'sync-settings')
    .map((a) => [a.event, a.payload]);

beforeEach(() => {
  vi.useFakeTimers();
  bridge = installFakeBridge();
  bridge.answer('plugin:os|platform', 'linux');
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  bridge.uninstall();
  window.history.replaceState({}, '', '/');
});

describe('the shortcut pieces of the root view', () => {
  test('the main window acts on its keys and registers the system-wide shortcuts', async () => {
    const view = await page('');
    await pressKey('ArrowUp');
    await act(() => settle());
    expect(emitted()).toEqual([['system-volume', 0.75]]);
    expect(bridge.callsOf('plugin:global-shortcut|register')).toEqual([]);
    await act(() => vi.advanceTimersByTimeAsync(300));
    await vi.waitFor(() =>
      expect(bridge.callsOf('plugin:global-shortcut|register')).toEqual([{ shortcuts: ['Control+Alt+P'] }]),
    );

    view.unmount();
    bridge.clear();
    await pressKey('ArrowUp');
    expect(emitted()).toEqual([]);
  });

  test('the settings window sends relative steps and registers nothing', async () => {
    await page('?window=settings');
    await pressKey('ArrowDown');
    await act(() => settle());
    expect(emitted()).toEqual([['system-volume-relative', -0.05]]);
    await act(() => vi.advanceTimersByTimeAsync(2000));
    expect(bridge.calls.filter((c) => c.cmd.startsWith('plugin:global-shortcut|'))).toEqual([]);
  });
});
