import { afterEach, describe, expect, it } from 'vitest';
import { makeHarness, track, type Harness } from '../test/storeHarness';
import { PERSISTED_FIELDS, STORAGE_KEY, localRecordStorage } from './persistence';

let h: Harness;
afterEach(() => h?.bridge.uninstall());

const record = (state: unknown, version: unknown = 0) => JSON.stringify({ state, version });

describe('loading the persisted record', () => {
  it('starts with the defaults on a first start', () => {
    h = makeHarness();
    const s = h.store.getState();
    expect([s.volume, s.isPlaylistOpen, s.playlistHeight, s.isEqEnabled, s.activeEqPreset]).toEqual([0.7, true, 350, true, 'Flat']);
    expect([s.activeTheme, s.repeatMode, s.isShuffle, s.currentIndex, s.currentTrack]).toEqual(['dark', 'off', false, -1, null]);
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
      stored: record({ volume: 0.2, customThemes: { custom1: { primary: '#000000', bg: '#ffffff' } }, lyricsFontSize: 30 }),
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

describe('writing the persisted record', () => {
  it('writes the 30 fields in order, entries cut to eight keys, nulls kept and absent keys left out', () => {
    h = makeHarness();
    const withCover = { ...track('a', { cover: 'data:image/png;base64,AAAA', lyrics: '[00:01]la', startTime: 3 }), id: 'x' };
    const { endTime: _omit, ...noEndTime } = withCover;
    h.store.setState({ playlist: [noEndTime], currentTrack: withCover });
    const parsed = JSON.parse(h.storage.text!);
    expect(Object.keys(parsed)).toEqual(['state', 'version']);
    expect(parsed.version).toBe(0);
    expect(Object.keys(parsed.state)).toEqual([...PERSISTED_FIELDS]);
    expect(PERSISTED_FIELDS).toHaveLength(30);
    expect(Object.keys(parsed.state.currentTrack)).toEqual(['id', 'path', 'name', 'artist', 'album', 'duration', 'startTime', 'endTime']);
    expect(parsed.state.playlist[0]).toEqual({ id: 'x', path: '/music/a.mp3', name: 'a', artist: null, album: null, duration: 200, startTime: 3 });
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
    Object.defineProperty(window, 'localStorage', { configurable: true, get: () => { throw new Error('denied'); } });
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
