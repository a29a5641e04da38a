import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { settle } from '../bridge/fake';
import { nextThemeId, prevThemeId } from '../theme/catalog';
import type { WindowKind } from '../store/windowKind';
import { makeHarness, track, type Harness } from '../test/storeHarness';
import { handleShortcutKey, type ShortcutKeyEvent } from './appShortcutKeys';
import { keyPress } from '../test/keyPress';

let h: Harness;

beforeEach(() => {
  h = makeHarness();
  h.bridge.clear();
});
afterEach(() => h.bridge.uninstall());

type Mods = Partial<Pick<ShortcutKeyEvent, 'metaKey' | 'ctrlKey' | 'shiftKey' | 'altKey'>>;

/** Presses a key in a window of `kind`; answers whether its default action was suppressed. */
async function press(
  key: string,
  code: string,
  mods: Mods = {},
  opts: { kind?: WindowKind; mac?: boolean; target?: Element } = {},
) {
  const preventDefault = vi.fn();
  const event: ShortcutKeyEvent = {
    ...keyPress(key, code, mods),
    target: opts.target ?? document.body,
    preventDefault,
  };
  handleShortcutKey(event, { store: h.store, kind: opts.kind ?? 'main', commandIsControl: !opts.mac });
  await settle();
  return preventDefault.mock.calls.length > 0;
}

/** The shortcut events sent, without the settings sync. */
const sent = () =>
  h.bridge
    .callsOf('plugin:event|emit')
    .filter((a) => a.event !== 'sync-settings' && a.event !== 'show-toast')
    .map((a) => [a.event, a.payload]);

describe('emitted events with the default bindings', () => {
  test.each([
    [' ', 'Space', {}, ['system-toggle', null]],
    [']', 'BracketRight', {}, ['system-next', null]],
    ['[', 'BracketLeft', {}, ['system-prev', null]],
    ['ArrowRight', 'ArrowRight', { ctrlKey: true }, ['system-next', null]],
    ['ArrowLeft', 'ArrowLeft', { ctrlKey: true, shiftKey: true }, ['system-prev', null]],
    ['}', 'BracketRight', { shiftKey: true }, ['system-next-eq', null]],
    ['{', 'BracketLeft', { shiftKey: true }, ['system-prev-eq', null]],
    ['t', 'KeyT', { ctrlKey: true }, ['system-always-on-top', true]],
    ['E', 'KeyE', { shiftKey: true }, ['system-eq-toggle', false]],
    ['r', 'KeyR', {}, ['system-repeat-toggle', null]],
    ['s', 'KeyS', {}, ['system-shuffle-toggle', null]],
  ])('%s (%s, %o) sends %o', async (key, code, mods, event) => {
    expect(await press(key, code, mods)).toBe(true);
    expect(sent()).toEqual([event]);
  });

  test('Command rather than Control carries the shortcuts on macOS', async () => {
    await press('t', 'KeyT', { metaKey: true }, { mac: true });
    await press('t', 'KeyT', { ctrlKey: true }, { mac: true });
    expect(sent()).toEqual([['system-always-on-top', true]]);
  });
});

describe('store actions of this window', () => {
  test.each([
    ['p', 'KeyP', {}, 'isPlaylistOpen', false],
    ['c', 'KeyC', {}, 'isCompact', true],
    ['l', 'KeyL', {}, 'isLyricsOpen', true],
    ['`', 'Backquote', {}, 'isLyricsOpen', true],
    ['~', 'Backquote', { shiftKey: true }, 'isLyricsOpen', true],
    ['e', 'KeyE', {}, 'isEqOpen', true],
  ] as const)('%s (%s, %o) sets %s to %s', async (key, code, mods, field, value) => {
    await press(key, code, mods);
    expect(h.store.getState()[field]).toBe(value);
  });

  test.each([
    ['}', 'BracketRight', nextThemeId('dark')],
    ['{', 'BracketLeft', prevThemeId('dark')],
  ])('Ctrl+Shift+%s (%s) selects the theme %s', async (key, code, theme) => {
    await press(key, code, { ctrlKey: true, shiftKey: true });
    expect(h.store.getState().activeTheme).toBe(theme);
    expect(sent()).toEqual([]);
  });

  test('the first of two shortcuts bound to one combo wins', async () => {
    h.store.setState({ customShortcuts: { toggle_shuffle: 'R' } });
    await press('r', 'KeyR');
    expect(sent()).toEqual([['system-repeat-toggle', null]]);
  });
});

describe('volume keys', () => {
  test.each([
    [0.7, 'ArrowUp', 0.75],
    [1, 'ArrowUp', 1],
    [0.7, 'ArrowDown', 0.65],
    [0, 'ArrowDown', 0],
  ])('main window at %s: %s sends the new volume %s', async (volume, key, next) => {
    h.store.setState({ volume });
    await press(key, key);
    expect(sent()).toEqual([['system-volume', expect.closeTo(next, 10)]]);
  });

  test.each([
    ['settings', 'ArrowUp', 0.05],
    ['tag-editor', 'ArrowDown', -0.05],
  ] as const)('%s window: %s sends the step %s', async (kind, key, step) => {
    await press(key, key, {}, { kind });
    expect(sent()).toEqual([['system-volume-relative', step]]);
  });
});

describe('arrow keys seek', () => {
  beforeEach(() => h.store.setState({ currentTrack: { ...track('A', { duration: 100 }), id: 'e0' }, currentTime: 50 }));

  test.each([
    [50, 'ArrowRight', {}, 55],
    [50, 'ArrowRight', { shiftKey: true }, 80],
    [50, 'ArrowRight', { altKey: true }, 55],
    [50, 'ArrowLeft', {}, 45],
    [20, 'ArrowLeft', { shiftKey: true }, 0],
    [98, 'ArrowRight', {}, 100],
  ])('main window at %s s: %s %o seeks to %s s', async (time, key, mods, target) => {
    h.store.setState({ currentTime: time });
    expect(await press(key, key, mods)).toBe(true);
    expect(h.bridge.callsOf('seek_track')).toEqual([{ seconds: target }]);
  });

  test('another window sends the signed step to the main window', async () => {
    await press('ArrowLeft', 'ArrowLeft', { shiftKey: true }, { kind: 'settings' });
    expect(sent()).toEqual([['system-seek-relative', -30]]);
    expect(h.bridge.callsOf('seek_track')).toEqual([]);
  });

  test.each([
    ['no track', null],
    ['no duration', { ...track('A', { duration: null }), id: 'e0' }],
    ['a zero duration', { ...track('A', { duration: 0 }), id: 'e0' }],
  ])('with %s the key keeps its default action and does nothing', async (_what, currentTrack) => {
    h.store.setState({ currentTrack });
    expect(await press('ArrowRight', 'ArrowRight')).toBe(false);
    expect(h.bridge.calls).toEqual([]);
  });
});

describe('fixed keys', () => {
  test.each([
    ['`', 'Backquote', { ctrlKey: true }, false, 'cycle_windows'],
    ['`', 'Backquote', { metaKey: true }, true, 'cycle_windows'],
    [',', 'Comma', { ctrlKey: true }, false, 'open_settings_window'],
  ])('%s (%s, %o, macOS %s) invokes %s', async (key, code, mods, mac, command) => {
    await press(key, code, mods, { mac });
    expect(h.bridge.callsOf(command)).toEqual([{}]);
    expect(h.store.getState().isLyricsOpen).toBe(false);
  });

  test('Control with backquote does nothing on macOS', async () => {
    expect(await press('`', 'Backquote', { ctrlKey: true }, { mac: true })).toBe(false);
    expect(h.bridge.calls).toEqual([]);
    expect(h.store.getState().isLyricsOpen).toBe(false);
  });

  test.each([
    ['1', { isCompact: false, isPlaylistOpen: true, isEqOpen: false }],
    ['2', { isCompact: false, isPlaylistOpen: false, isEqOpen: false }],
    ['3', { isCompact: true, isPlaylistOpen: false, isEqOpen: true }],
  ])('mode key %s lays the window out', async (digit, layout) => {
    h.store.setState({ isCompact: true, isPlaylistOpen: false, isEqOpen: true });
    expect(await press(digit, `Digit${digit}`)).toBe(true);
    expect(h.store.getState()).toMatchObject(layout);
  });

  test('a mode key with Shift is no mode key', async () => {
    expect(await press('!', 'Digit1', { shiftKey: true })).toBe(false);
    expect(h.store.getState().isPlaylistOpen).toBe(true);
  });

  test('an app shortcut bound to a mode key acts after it', async () => {
    h.store.setState({ customShortcuts: { toggle_eq_ui: '2' }, isEqOpen: true });
    await press('2', 'Digit2');
    expect(h.store.getState()).toMatchObject({ isPlaylistOpen: false, isEqOpen: true });
  });
});

describe('open folder', () => {
  const pressOpen = () => press('o', 'KeyO', { ctrlKey: true });

  test('a chosen folder with tracks becomes the playlist', async () => {
    h.bridge.answer('plugin:dialog|open', '/music/jazz');
    h.bridge.answer('scan_directory', [track('A'), track('B')]);
    await pressOpen();
    expect(h.bridge.callsOf('plugin:dialog|open')).toEqual([{ directory: true, multiple: false }]);
    expect(h.bridge.callsOf('scan_directory')).toEqual([{ path: '/music/jazz' }]);
    expect(h.store.getState().playlist.map((e) => e.name)).toEqual(['A', 'B']);
  });

  test.each([
    ['a cancelled dialog', null, []],
    ['a list of paths', ['/a', '/b'], []],
    ['an empty folder', '/music/empty', []],
  ])('%s changes nothing', async (_what, answer, scanned) => {
    h.bridge.answer('plugin:dialog|open', answer);
    h.bridge.answer('scan_directory', scanned);
    h.store.setState({ playlist: [] });
    await pressOpen();
    expect(h.store.getState().playlist).toEqual([]);
  });

  test('a failing scan leaves the playlist as it was, unreported', async () => {
    const { BridgeError } = await import('../bridge/fake');
    h.bridge.answer('plugin:dialog|open', '/music/gone');
    h.bridge.answer('scan_directory', new BridgeError('no such folder'));
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    await pressOpen();
    expect(h.store.getState().playlist).toEqual([]);
    expect(error).not.toHaveBeenCalled();
    error.mockRestore();
  });
});

describe('where keys are typed', () => {
  test.each(['text', 'range', 'color', 'checkbox'])('an input of type %s keeps its keys', async (type) => {
    const input = document.createElement('input');
    input.type = type;
    expect(await press(' ', 'Space', {}, { target: input })).toBe(false);
    expect(await press('ArrowUp', 'ArrowUp', {}, { target: input })).toBe(false);
    expect(h.bridge.calls).toEqual([]);
  });

  test('a text area keeps its keys, a button does not', async () => {
    await press('p', 'KeyP', {}, { target: document.createElement('textarea') });
    expect(h.store.getState().isPlaylistOpen).toBe(true);
    await press('p', 'KeyP', {}, { target: document.createElement('button') });
    expect(h.store.getState().isPlaylistOpen).toBe(false);
  });
});
