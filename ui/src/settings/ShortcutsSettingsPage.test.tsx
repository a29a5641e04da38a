import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { resetPlatformCache } from '../platform/platform';
import { AppShortcutHandler } from '../shortcuts/AppShortcutHandler';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { ShortcutsSettingsPage } from './ShortcutsSettingsPage';

let bridge: FakeBridge;
const state = () => useInterfaceStore.getState();
// Queries by role weigh every element of this long page, which is slow on a loaded machine:
// rows are found by their label attribute, buttons by their title or text.
const row = (label: string) => within(document.querySelector<HTMLElement>(`[role="group"][aria-label="${label}"]`)!);
const comboOf = (label: string) => row(label).getByTitle(/Click to rebind|Press a key/);
const emitted = () => bridge.callsOf('plugin:event|emit').map((a) => a.event);

async function open() {
  render(
    <>
      <AppShortcutHandler />
      <ShortcutsSettingsPage />
    </>,
  );
  await act(() => settle());
}

function key(init: KeyboardEventInit) {
  fireEvent.keyDown(document.body, init);
}

beforeEach(() => {
  resetPlatformCache();
  bridge = installFakeBridge({ label: 'settings' });
  bridge.answer('plugin:os|platform', 'linux');
  useInterfaceStore.setState(defaultState());
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

describe('ShortcutsSettingsPage', () => {
  it('records Shift with "]" for Next Track without the key acting as a shortcut', async () => {
    await open();
    fireEvent.click(comboOf('Next Track'));
    expect(comboOf('Next Track').textContent).toBe('RECORDING...');
    expect(comboOf('Next Track').title).toBe('Press a key (Esc to cancel)');
    bridge.clear();

    key({ key: 'Shift', code: 'ShiftLeft', shiftKey: true });
    key({ key: '}', code: 'BracketRight', shiftKey: true });
    await act(() => settle());

    expect(state().customShortcuts.next_track).toBe('Shift+]');
    expect(comboOf('Next Track').textContent).toBe('Shift+]');
    // Shift+] is a binding of its own, and the next track's now too; neither acted on it.
    expect(emitted().filter((e) => e !== 'sync-settings')).toEqual([]);
  });

  // As WebKitGTK reports it: key "Super", code "OSLeft", and metaKey never set.
  it('takes Super as a modifier: alone it records nothing, with a key it records "Super+"', async () => {
    await open();
    fireEvent.click(comboOf('Toggle Repeat Mode'));
    key({ key: 'Super', code: 'OSLeft' });
    await act(() => settle());
    expect(comboOf('Toggle Repeat Mode').textContent).toBe('RECORDING...');
    key({ key: 'r', code: 'KeyR', shiftKey: true });
    fireEvent.keyUp(document.body, { key: 'Super', code: 'OSLeft' });
    await act(() => settle());
    expect(state().customShortcuts.toggle_repeat).toBe('Super+Shift+R');
    expect(comboOf('Toggle Repeat Mode').textContent).toBe('Super+Shift+R');

    // Recorded for a system-wide shortcut it reaches the service as the Super key.
    fireEvent.click(comboOf('Global Next Track'));
    key({ key: 'Super', code: 'OSLeft' });
    key({ key: 'n', code: 'KeyN', altKey: true });
    fireEvent.keyUp(document.body, { key: 'Super', code: 'OSLeft' });
    await act(() => settle());
    expect(state().globalShortcuts.g_next_track).toBe('Super+Alt+N');

    // Super pressed and let go alone, after the recording, is no repeat toggle.
    bridge.clear();
    const repeat = state().repeatMode;
    key({ key: 'Super', code: 'OSLeft' });
    fireEvent.keyUp(document.body, { key: 'Super', code: 'OSLeft' });
    await act(() => settle());
    expect(state().repeatMode).toBe(repeat);
  });

  it('Escape ends the recording, keeps the old combo and is not acted on', async () => {
    await open();
    fireEvent.click(comboOf('Play / Pause'));
    key({ key: 'Escape', code: 'Escape' });
    await act(() => settle());
    expect(comboOf('Play / Pause').textContent).toBe('Space');
    expect(state().customShortcuts).toEqual({});

    // No longer recording: the space bar reaches the app shortcuts again.
    bridge.clear();
    key({ key: ' ', code: 'Space' });
    await act(() => settle());
    expect(emitted()).toContain('system-toggle');
  });

  it('a system-wide recording goes to its own binding and shows in the Linux form', async () => {
    await open();
    fireEvent.click(comboOf('Show / Hide Calyphon'));
    fireEvent.click(comboOf('Global Next Track'));
    expect(comboOf('Show / Hide Calyphon').textContent).toBe('DISABLED');
    key({ key: 'n', code: 'KeyN', metaKey: true, altKey: true });
    await act(() => settle());
    expect(state().globalShortcuts).toEqual({ g_next_track: 'Cmd+Alt+N' });
    expect(comboOf('Global Next Track').textContent).toBe('Ctrl+Alt+N');
    expect(state().customShortcuts).toEqual({});
  });

  it('disabling a system-wide shortcut shows DISABLED, a toast, and drops the disable button', async () => {
    state().setGlobalShortcut('g_play_pause', 'Ctrl+Alt+P');
    await open();
    fireEvent.click(row('Global Play / Pause').getByTitle('Disable this global shortcut'));
    await act(() => settle());
    expect(comboOf('Global Play / Pause').textContent).toBe('DISABLED');
    expect(state().toast).toEqual({ message: 'Global Play / Pause global shortcut disabled' });
    expect(state().globalShortcuts.g_play_pause).toBeNull();
    expect(row('Global Play / Pause').queryByTitle('Disable this global shortcut')).toBeNull();
  });

  it('"Reset Defaults" restores the app defaults and leaves the system-wide bindings', async () => {
    state().setCustomShortcut('toggle_always_on_top', 'Ctrl+Shift+T');
    state().setGlobalShortcut('g_prev_track', 'Ctrl+Alt+B');
    await open();
    fireEvent.click(screen.getByText('Reset Defaults').closest('button')!);
    await act(() => settle());
    expect(comboOf('Toggle Always on Top').textContent).toBe('Ctrl+T');
    expect(state().customShortcuts).toEqual({});
    expect(state().globalShortcuts).toEqual({ g_prev_track: 'Ctrl+Alt+B' });
    expect(state().toast).toEqual({ message: 'App shortcuts reset to defaults' });
  });

  it('names the Linux keys in the fixed list and the advice', async () => {
    await open();
    expect(row('Open Settings').getByText('Ctrl+,')).toBeTruthy();
    expect(screen.getByText(/We recommend using Ctrl\+Alt combinations\./)).toBeTruthy();
  });

  it('leaving the page ends the recording', async () => {
    const { unmount } = render(<ShortcutsSettingsPage />);
    await act(() => settle());
    fireEvent.click(comboOf('Toggle Shuffle'));
    unmount();
    key({ key: 'x', code: 'KeyX' });
    expect(state().customShortcuts).toEqual({});
  });
});
