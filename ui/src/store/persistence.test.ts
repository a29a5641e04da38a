import { afterEach, describe, expect, it, vi } from 'vitest';
import { settle } from '../bridge/fake';
import { entries, makeHarness, memoryStorage, track, type Harness } from '../test/storeHarness';
import { createInterfaceStore } from '../app/createInterfaceStore';
import { defaultState } from './defaults';
import { listenToSharedEvents } from './sharedEvents';
import { PERSISTED_FIELDS, STORAGE_KEY, localRecordStorage, parseRecord } from './persistence';
import { soundStoredState } from './storedState';

let h: Harness;
afterEach(() => h?.bridge.uninstall());

const record = (state: unknown, version: unknown = 0) => JSON.stringify({ state, version });

describe('loading the persisted record', () => {
  it('starts with the defaults on a first start', () => {
    h = makeHarness();
    const s = h.store.getState();
    expect([s.volume, s.isPlaylistOpen, s.playlistHeight, s.isEqEnabled, s.activeEqPreset]).toEqual([
      0.7,
      true,
      350,
      true,
      'Flat',
    ]);
    expect([s.activeTheme, s.repeatMode, s.isShuffle, s.currentIndex, s.currentTrack]).toEqual([
      'dark',
      'off',
      false,
      -1,
      null,
    ]);
    expect(s.customThemes.custom2).toEqual({ primary: '#E32400', bg: '#232323', accent: '#FFFFFF', isAdvanced: true });
    expect(h.storage.writes).toBe(0);
  });

  it.each([
    ['not JSON', '{"state": {"volume": 0.2'],
    ['version 1', record({ volume: 0.2 }, 1)],
    ['a state that is no object', record([0.2])],
    ['JSON that is no record', '"volume"'],
  ])('ignores a record that is %s', (_name, stored) => {
    h = makeHarness({ stored });
    expect(h.store.getState().volume).toBe(0.7);
  });

  it('lays stored keys over the defaults whole and keeps missing ones', () => {
    h = makeHarness({
      stored: record({
        volume: 0.2,
        customThemes: { custom1: { primary: '#000000', bg: '#ffffff' } },
        lyricsFontSize: 30,
      }),
    });
    const s = h.store.getState();
    expect([s.volume, s.lyricsFontSize, s.lyricsInactiveScale]).toEqual([0.2, 30, 0.75]);
    expect(s.customThemes).toEqual({ custom1: { primary: '#000000', bg: '#ffffff' } });
    expect(h.storage.writes).toBe(0);
  });

  it('takes the state of a record without a version number, and never lets a stored key replace an action', () => {
    h = makeHarness({ stored: JSON.stringify({ state: { volume: 0.4, setVolume: 'broken' } }) });
    expect(h.store.getState().volume).toBe(0.4);
    expect(typeof h.store.getState().setVolume).toBe('function');
  });
});

describe('a damaged record', () => {
  const good = (name: string, id: string) => ({ ...track(name), id });
  const [a, b, c] = [good('a', 'ida'), good('b', 'idb'), good('c', 'idc')];
  const huge = Array.from({ length: 100_000 }, () => 1);

  // Each record also holds sound fields (volume 0.2, repeat "all"), which must survive.
  it.each([
    ['a null playlist', { playlist: null }, { playlist: [] }],
    ['a playlist that is no list', { playlist: { 0: a } }, { playlist: [] }],
    [
      'wrong types',
      { isShuffle: 'yes', lyricsFontSize: null, activeTheme: 7, currentIndex: 1.5, currentTrack: 'a' },
      { isShuffle: false, lyricsFontSize: 24, activeTheme: 'dark', currentIndex: -1, currentTrack: null },
    ],
    [
      'a huge gain array',
      { eqGains: huge, customEqGains: [2, 2, 2, 2, 2, 2, 2, 2, 2, 2] },
      { eqGains: defaultState().eqGains, customEqGains: Array(10).fill(2) },
    ],
    [
      'bad entries inside a good playlist',
      {
        playlist: [
          a,
          null,
          { path: 5, name: 'x', id: 'bad1' },
          { name: 'no path', id: 'bad2' },
          { ...b, artist: 3 },
          c,
          { ...track('d') },
          { ...track('e'), id: 'ida' },
        ],
        currentIndex: 5,
        currentTrack: c,
      },
      {
        playlist: [
          a,
          (({ artist: _bad, ...rest }) => rest)(b),
          c,
          { ...track('d'), id: 'id-1' },
          { ...track('e'), id: 'id-2' },
        ],
        currentIndex: 2,
        currentTrack: c,
      },
    ],
    [
      'bad maps',
      {
        customThemes: {
          custom1: { primary: '#000000', bg: '#ffffff', isAdvanced: 'no' },
          custom2: 'red',
          custom3: null,
        },
        customShortcuts: { play_pause: 'Space', next_track: 5 },
        globalShortcuts: { g_play_pause: null, g_next_track: ['Ctrl+N'] },
      },
      {
        customThemes: { custom1: { primary: '#000000', bg: '#ffffff' } },
        customShortcuts: { play_pause: 'Space' },
        globalShortcuts: { g_play_pause: null },
      },
    ],
    ['an unknown repeat mode', { repeatMode: 'sometimes' }, { repeatMode: 'off' }],
  ])('with %s starts a working window and loses only the bad fields', (_name, damage, expected) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    h = makeHarness({ stored: record({ volume: 0.2, repeatMode: 'all', ...damage }) });
    const s = h.store.getState();
    expect(s).toMatchObject(expected);
    if (!('repeatMode' in damage)) expect(s.repeatMode).toBe('all');
    expect(s.volume).toBe(0.2);

    // Written back at once without the damage, and the window's changes keep saving.
    expect(h.storage.writes).toBe(1);
    expect(soundStoredState(parseRecord(h.storage.text)!, defaultState(), () => 'new').damaged).toEqual([]);
    expect(() => h.store.getState().appendPlaylist([track('z')])).not.toThrow();
    expect(JSON.parse(h.storage.text!).state.playlist.at(-1).name).toBe('z');
  });

  it('that is not JSON starts a working window with the defaults and is replaced at the first change', () => {
    h = makeHarness({ stored: '{"state":{"playlist":null' });
    expect(h.store.getState().playlist).toEqual([]);
    h.store.getState().appendPlaylist([track('z')]);
    expect(JSON.parse(h.storage.text!).state.playlist.map((e: { name: string }) => e.name)).toEqual(['z']);
  });
});

describe('writing the persisted record', () => {
  it('writes the 30 fields in order, entries cut to eight keys, nulls kept and absent keys left out', () => {
    h = makeHarness();
    const withCover = {
      ...track('a', { cover: 'data:image/png;base64,AAAA', lyrics: '[00:01]la', startTime: 3 }),
      id: 'x',
    };
    const { endTime: _omit, ...noEndTime } = withCover;
    h.store.setState({ playlist: [noEndTime], currentTrack: withCover });
    const parsed = JSON.parse(h.storage.text!);
    expect(Object.keys(parsed)).toEqual(['state', 'version']);
    expect(parsed.version).toBe(0);
    expect(Object.keys(parsed.state)).toEqual([...PERSISTED_FIELDS]);
    expect(PERSISTED_FIELDS).toHaveLength(30);
    expect(Object.keys(parsed.state.currentTrack)).toEqual([
      'id',
      'path',
      'name',
      'artist',
      'album',
      'duration',
      'startTime',
      'endTime',
    ]);
    expect(parsed.state.playlist[0]).toEqual({
      id: 'x',
      path: '/music/a.mp3',
      name: 'a',
      artist: null,
      album: null,
      duration: 200,
      startTime: 3,
    });
    expect(h.storage.text).not.toContain('base64');
    expect(h.storage.text).not.toContain('[00:01]la');
  });

  it('round-trips: a new page reads back what the last one wrote', () => {
    h = makeHarness();
    h.store.getState().setRepeatMode('all');
    h.store.getState().setPlaylistHeight(420);
    const again = makeHarness({ stored: h.storage.text });
    expect([again.store.getState().repeatMode, again.store.getState().playlistHeight]).toEqual(['all', 420]);
    again.bridge.uninstall();
  });

  it('writes nothing for updates of per-window fields only', () => {
    h = makeHarness();
    for (let i = 0; i < 10; i++) h.store.getState().setCurrentTime(i / 10);
    h.store.getState().setDragState(true, true, 'top');
    h.store.setState({ isPlaying: true });
    expect(h.storage.writes).toBe(0);
    h.store.setState({ volume: 0.5 });
    expect(h.storage.writes).toBe(1);
  });

  it('a change of another field writes the stored playlist without reading its entries again', () => {
    h = makeHarness();
    let reads = 0;
    const entry = (i: number) => {
      const e = { ...track(`t${i}`), id: `e${i}` };
      return Object.defineProperty(e, 'path', { enumerable: true, get: () => (reads++, `/music/t${i}.mp3`) });
    };
    h.store.setState({ playlist: Array.from({ length: 50 }, (_, i) => entry(i)) });
    const readsForThePlaylist = reads;
    expect(readsForThePlaylist).toBeGreaterThan(0);
    h.store.getState().setVolume(0.4);
    h.store.setState({ currentIndex: 3 });
    expect(reads).toBe(readsForThePlaylist);
    expect(JSON.parse(h.storage.text!).state.playlist).toHaveLength(50);
    expect(JSON.parse(h.storage.text!).state.currentIndex).toBe(3);
  });

  it('a record stored with covers inside its entries still loads, and is written back without them', () => {
    const stored = { ...track('a', { cover: 'data:image/png;base64,AAAA', lyrics: 'la' }), id: 'x' };
    h = makeHarness({ stored: record({ playlist: [stored], currentTrack: stored, currentIndex: 0, volume: 0.3 }) });
    expect(h.store.getState().playlist.map((e) => e.path)).toEqual(['/music/a.mp3']);
    expect([h.store.getState().currentIndex, h.store.getState().volume]).toEqual([0, 0.3]);
    h.store.setState({ volume: 0.4 });
    expect(h.storage.text).not.toContain('base64');
    expect(JSON.parse(h.storage.text!).state.playlist[0]).toMatchObject({ id: 'x', path: '/music/a.mp3' });
  });

  it('works in memory when local storage refuses access', () => {
    const original = Object.getOwnPropertyDescriptor(window, 'localStorage')!;
    Object.defineProperty(window, 'localStorage', {
      configurable: true,
      get: () => {
        throw new Error('denied');
      },
    });
    try {
      expect(localRecordStorage()).toBeNull();
    } finally {
      Object.defineProperty(window, 'localStorage', original);
    }
    const storage = localRecordStorage()!;
    storage.write('{"state":{},"version":0}');
    expect(window.localStorage.getItem(STORAGE_KEY)).toBe('{"state":{},"version":0}');
  });
});

describe('two windows sharing the record', () => {
  it("a secondary window never writes back the main window's playlist height", async () => {
    h = makeHarness();
    const shared = memoryStorage(record({ playlistHeight: 510, volume: 0.2 }));
    const main = createInterfaceStore({ storage: shared, kind: 'main' });
    const settings = createInterfaceStore({ storage: shared, kind: 'settings' });
    const offs = await Promise.all([listenToSharedEvents(main), listenToSharedEvents(settings)]);
    const stored = () => JSON.parse(shared.text!).state;
    // Both stores sit in one fake window, so each sync is handed to both of them: the sender
    // applying its own change again is harmless, and the other window applies it and saves.
    let relayed = 0;
    const relay = async () => {
      await settle();
      const sent = h.bridge.callsOf('plugin:event|emit').filter((a) => a.event === 'sync-settings');
      for (const call of sent.slice(relayed)) h.bridge.deliver('sync-settings', call.payload);
      relayed = sent.length;
      await settle();
    };

    main.getState().setPlaylistHeight(610);
    main.getState().setRepeatMode('all');
    await relay();
    expect([settings.getState().repeatMode, stored().playlistHeight]).toEqual(['all', 610]);
    settings.getState().setActiveTheme('snow');
    await relay();
    expect([main.getState().activeTheme, stored().playlistHeight, stored().volume]).toEqual(['snow', 610, 0.2]);
    // The settings window keeps its own copy meanwhile; only the record is the main window's.
    expect(settings.getState().playlistHeight).toBe(510);
    offs.forEach((off) => off());
  });

  it("a secondary window keeps the main window's playlist in the record without a copy of its own, and reads it once per change of the record", async () => {
    h = makeHarness();
    const shared = memoryStorage(record({ volume: 0.2 }));
    const main = createInterfaceStore({ storage: shared, kind: 'main' });
    const settings = createInterfaceStore({ storage: shared, kind: 'settings' });
    const offs = await Promise.all([listenToSharedEvents(main), listenToSharedEvents(settings)]);
    await main.getState().setPlaylist(entries('a', 'b', 'c'), '/music/b.mp3');
    await settle();
    expect(settings.getState().playlist).toEqual([]);

    const parse = vi.spyOn(JSON, 'parse');
    const recordReads = () => parse.mock.calls.filter(([text]) => String(text).includes('"playlist"')).length;
    settings.getState().setLyricsFontSize(30);
    expect(recordReads()).toBe(1);
    for (const size of [31, 32, 33]) settings.getState().setLyricsFontSize(size);
    expect(recordReads()).toBe(1);
    parse.mockRestore();
    const stored = JSON.parse(shared.text!).state;
    expect([
      stored.playlist.map((e: { name: string }) => e.name),
      stored.currentIndex,
      stored.currentTrack.name,
      stored.lyricsFontSize,
    ]).toEqual([['a', 'b', 'c'], 1, 'b', 33]);
    offs.forEach((off) => off());
  });
});
