import { afterEach, describe, expect, it, vi } from 'vitest';
import { entries, makeHarness, track, type Harness } from '../test/storeHarness';
import { defaultCustomThemes, defaultLyricsSettings } from '../store/defaults';
import { windowKindFromSearch } from '../store/windowKind';
import type { InterfaceStore } from './createInterfaceStore';

let h: Harness;
afterEach(() => {
  h?.bridge.uninstall();
  vi.useRealTimers();
});

const queuePlaylist = entries('a', 'b', 'c');
const queue: Partial<InterfaceStore> = { playlist: queuePlaylist, currentIndex: 0, currentTrack: queuePlaylist[0] };

type Case = [string, Partial<InterfaceStore>, (s: InterfaceStore) => unknown, Record<string, unknown>[]];

describe('"sync-settings" payload of each action', () => {
  const cases: Case[] = [
    ['setEqOpen', {}, (s) => s.setEqOpen(true), [{ isEqOpen: true }]],
    ['setPlaylistOpen', {}, (s) => s.setPlaylistOpen(false), [{ isPlaylistOpen: false }]],
    ['setLyricsOpen', {}, (s) => s.setLyricsOpen(true), [{ isLyricsOpen: true }]],
    ['setCompact', {}, (s) => s.setCompact(true), [{ isCompact: true }]],
    ['setRepeatMode', {}, (s) => s.setRepeatMode('one'), [{ repeatMode: 'one' }]],
    ['setShuffle', {}, (s) => s.setShuffle(true), [{ isShuffle: true }]],
    ['setLyricsFontFamily', {}, (s) => s.setLyricsFontFamily('Lexend'), [{ lyricsFontFamily: 'Lexend' }]],
    ['setLyricsInactiveScale', {}, (s) => s.setLyricsInactiveScale(0.5), [{ lyricsInactiveScale: 0.5 }]],
    ['resetLyricsSettings', { lyricsBlur: 9 }, (s) => s.resetLyricsSettings(), [defaultLyricsSettings()]],
    ['setPlaylistHeight', {}, (s) => s.setPlaylistHeight(500), []],
    ['setCurrentTime', {}, (s) => s.setCurrentTime(12), []],
    ['setDragState', {}, (s) => s.setDragState(true), []],
    ['setActiveTheme preset', {}, (s) => s.setActiveTheme('snow'), [{ theme: 'snow', activeTheme: 'snow' }]],
    [
      'setActiveTheme custom slot',
      {},
      (s) => s.setActiveTheme('custom2'),
      [{ theme: 'custom2', activeTheme: 'custom2', customPrimaryColor: '#E32400', customBackgroundColor: '#232323' }],
    ],
    ['setActiveTheme unchanged', {}, (s) => s.setActiveTheme('dark'), []],
    [
      'nextTheme from parchment',
      { activeTheme: 'parchment' },
      (s) => s.nextTheme(),
      [{ theme: 'custom1', activeTheme: 'custom1', customPrimaryColor: '#38bdf8', customBackgroundColor: '#0f172a' }],
    ],
    [
      'prevTheme from an unknown id',
      { activeTheme: 'ocean' },
      (s) => s.prevTheme(),
      [{ theme: 'custom2', activeTheme: 'custom2', customPrimaryColor: '#E32400', customBackgroundColor: '#232323' }],
    ],
    [
      'setCustomPrimaryColor on a preset',
      {},
      (s) => s.setCustomPrimaryColor('#111111'),
      [{ customPrimaryColor: '#111111' }],
    ],
    [
      'setCustomBackgroundColor on a slot',
      { activeTheme: 'custom3' },
      (s) => s.setCustomBackgroundColor('#222222'),
      [
        {
          customBackgroundColor: '#222222',
          customThemes: { ...defaultCustomThemes(), custom3: { primary: '#0ea5e9', bg: '#222222' } },
        },
      ],
    ],
    ['setShowAdvancedTheme on a preset', {}, (s) => s.setShowAdvancedTheme(true), []],
    [
      'setCustomThemeProperty on a slot',
      { activeTheme: 'custom1' },
      (s) => s.setCustomThemeProperty('card', '#333333'),
      [{ customThemes: { ...defaultCustomThemes(), custom1: { primary: '#38bdf8', bg: '#0f172a', card: '#333333' } } }],
    ],
    [
      'resetCustomThemes on a slot',
      { activeTheme: 'custom3', customThemes: {}, customPrimaryColor: '#000000' },
      (s) => s.resetCustomThemes(),
      [{ customThemes: defaultCustomThemes(), customPrimaryColor: '#0ea5e9', customBackgroundColor: '#f0f9ff' }],
    ],
    ['resetCustomThemes on a preset', {}, (s) => s.resetCustomThemes(), [{ customThemes: defaultCustomThemes() }]],
    ['setCustomShortcut new', {}, (s) => s.setCustomShortcut('play', 'Ctrl+P'), [{ shortcuts: { play: 'Ctrl+P' } }]],
    [
      'setCustomShortcut unchanged',
      { customShortcuts: { play: 'Ctrl+P' } },
      (s) => s.setCustomShortcut('play', 'Ctrl+P'),
      [],
    ],
    [
      'setGlobalShortcut unchanged',
      { globalShortcuts: { next: null } },
      (s) => s.setGlobalShortcut('next', null),
      [{ globalShortcuts: { next: null } }],
    ],
    [
      'resetAppShortcuts with overrides',
      { customShortcuts: { a: 'B' } },
      (s) => s.resetAppShortcuts(),
      [{ shortcuts: {} }],
    ],
    ['resetAppShortcuts without overrides', {}, (s) => s.resetAppShortcuts(), []],
    ['setAlwaysOnTop', {}, (s) => s.setAlwaysOnTop(true), [{ isAlwaysOnTop: true }]],
    ['setPreampGain', {}, (s) => s.setPreampGain(0.5), [{ preampGain: 0.5 }]],
    ['setEqEnabled', {}, (s) => s.setEqEnabled(false), [{ isEqEnabled: false }]],
    [
      'updateEqGain',
      {},
      (s) => s.updateEqGain(0, 2),
      [
        {
          eqGains: [2, 1, 1, 1, 1, 1, 1, 1, 1, 1],
          activeEqPreset: 'Custom',
          customEqGains: [2, 1, 1, 1, 1, 1, 1, 1, 1, 1],
        },
      ],
    ],
    ['setVolume', {}, (s) => s.setVolume(0.25), [{ volume: 0.25 }]],
    ['setPlaying, seekTo', queue, async (s) => (await s.setPlaying(true), s.seekTo(3)), []],
    [
      'setCurrentTrack to another entry',
      queue,
      (s) => s.setCurrentTrack(1),
      [{ currentIndex: 1 }, { currentTrack: queuePlaylist[1], currentIndex: 1 }],
    ],
    [
      'setCurrentTrack to the current entry',
      queue,
      (s) => s.setCurrentTrack(0),
      [{ currentTrack: queuePlaylist[0], currentIndex: 0 }],
    ],
    ['appendPlaylist', queue, (s) => s.appendPlaylist([track('z')]), []],
    ['playNext', queue, (s) => s.playNext(2), [{ currentIndex: 0 }]],
    ['reorderPlaylist', queue, (s) => s.reorderPlaylist([...queuePlaylist].reverse()), [{ currentIndex: 2 }]],
    ['clearPlaylist', queue, (s) => s.clearPlaylist(), [{ currentIndex: -1, currentTrack: null }]],
    [
      'updateTrackMetadata',
      queue,
      (s) => s.updateTrackMetadata({ ...track('b'), name: 'B' }),
      [{ currentTrack: queuePlaylist[0] }],
    ],
  ];

  it.each(cases)('%s', async (_name, initial, act, expected) => {
    h = makeHarness();
    h.bridge.answer('get_track_metadata', (args: Record<string, unknown>) =>
      queuePlaylist.find((e) => e.path === args.path),
    );
    h.store.setState(initial);
    await act(h.store.getState());
    expect(h.syncs()).toEqual(expected);
  });

  it('setActiveTheme shows "Theme: " and the name in every window', () => {
    h = makeHarness();
    h.store.getState().setActiveTheme('mica');
    expect(h.bridge.callsOf('plugin:event|emit').filter((a) => a.event === 'show-toast')).toEqual([
      { event: 'show-toast', payload: { message: 'Theme: Emerald Dream', iconType: 'palette' } },
    ]);
  });
});

describe('applySyncedSettings', () => {
  it.each([
    ['theme wins over activeTheme', { theme: 'snow', activeTheme: 'rose' }, { activeTheme: 'snow' }],
    ['shortcuts go into customShortcuts', { shortcuts: { a: 'B' } }, { customShortcuts: { a: 'B' } }],
    ['a null currentTrack clears it', { currentTrack: null }, { currentTrack: null }],
  ])('%s', (_name, payload, expected) => {
    h = makeHarness();
    h.store.setState({ currentTrack: { id: 'x', path: '/a', name: 'a' } });
    h.store.getState().applySyncedSettings(payload);
    expect(h.store.getState()).toMatchObject(expected);
    expect(h.syncs()).toEqual([]);
  });

  it('leaves fields the payload does not name and ignores unknown keys', () => {
    h = makeHarness();
    const current = { id: 'x', path: '/a', name: 'a' };
    h.store.setState({ currentTrack: current, playlistHeight: 300 });
    const writes = h.storage.writes;
    h.store.getState().applySyncedSettings({ volume: 0.3, playlistHeight: 999, isPlaying: true, prequeuedIndex: 4 });
    const s = h.store.getState();
    expect([s.volume, s.currentTrack, s.playlistHeight, s.isPlaying, s.prequeuedIndex]).toEqual([
      0.3,
      current,
      300,
      false,
      null,
    ]);
    expect(h.storage.writes).toBe(writes + 1);
    h.store.getState().applySyncedSettings({ activeTheme: 'snow' });
    expect(h.store.getState().activeTheme).toBe('dark');
    expect(h.storage.writes).toBe(writes + 1);
  });
});

describe('showToast', () => {
  it('clears after 3 s unless a toast with another message replaced it', () => {
    vi.useFakeTimers();
    h = makeHarness();
    const { showToast } = h.store.getState();
    showToast('Volume: 50%', 'volume');
    vi.advanceTimersByTime(1000);
    showToast('EQ: Rock', 'eq');
    vi.advanceTimersByTime(2000);
    expect(h.store.getState().toast).toEqual({ message: 'EQ: Rock', iconType: 'eq' });
    vi.advanceTimersByTime(1000);
    expect(h.store.getState().toast).toBeNull();
  });

  it('a repeated message is cleared by the older timer', () => {
    vi.useFakeTimers();
    h = makeHarness();
    h.store.getState().showToast('Shuffle Enabled');
    vi.advanceTimersByTime(2000);
    h.store.getState().showToast('Shuffle Enabled');
    expect(h.store.getState().toast).toEqual({ message: 'Shuffle Enabled' });
    vi.advanceTimersByTime(1000);
    expect(h.store.getState().toast).toBeNull();
  });
});

describe('window kind', () => {
  it.each([
    ['', 'main'],
    ['?window=settings', 'settings'],
    ['?window=tag_editor&path=%2Fa%2Fb.mp3', 'tag-editor'],
    ['?window=other', 'main'],
  ])('%j is the %s window', (search, kind) => {
    expect(windowKindFromSearch(search)).toBe(kind);
  });
});
