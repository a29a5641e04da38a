import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fileTrack, installFakeLibrary } from '../test/fakeLibrary';
import { makeHarness, type Harness } from '../test/storeHarness';
import { openFiles } from './openFiles';

const ALBUM = ['/music/Album/01 One.mp3', '/music/Album/02 Two.mp3', '/music/Album/03 Three.mp3'];

let h: Harness;
const state = () => h.store.getState();
const before = [{ ...fileTrack('/music/Old/old.mp3'), id: 'old' }];

beforeEach(() => {
  h = makeHarness();
  installFakeLibrary(h.bridge, {
    folders: { '/music/Album': ALBUM.map((p) => p.slice('/music/Album/'.length)), '/music/Docs': [] },
    playlists: { '/music/Live.CUE': [ALBUM[2], ALBUM[1]] },
  });
  h.store.setState({ playlist: before, currentIndex: 0, currentTrack: before[0] });
});
afterEach(() => h.bridge.uninstall());

describe('"file-opened"', () => {
  it.each([
    ['one MP3: its whole folder, that file current and playing', [ALBUM[1]], ALBUM, ALBUM[1]],
    ['a folder: its tracks, the first playing', ['/music/Album'], ALBUM, ALBUM[0]],
    ['a CUE sheet in capitals: its entries', ['/music/Live.CUE'], [ALBUM[2], ALBUM[1]], ALBUM[2]],
    ['two files: only those, the first playing', [ALBUM[2], ALBUM[0]], [ALBUM[2], ALBUM[0]], ALBUM[2]],
  ])('%s', async (_case, paths, playlist, playing) => {
    await openFiles(h.store, paths);
    expect(state().playlist.map((e) => e.path)).toEqual(playlist);
    expect(state().currentTrack?.path).toBe(playing);
    expect(state().isPlaying).toBe(true);
    expect(h.bridge.callsOf('play_track')).toEqual([{ path: playing, startTime: null, endTime: null }]);
  });

  it.each([
    ['an empty list', []],
    ['no list', null],
    ['nothing playable', ['/music/Docs']],
    ['a missing file', ['/nowhere/gone.mp3']],
  ])('changes nothing for %s', async (_case, payload) => {
    await openFiles(h.store, payload);
    expect(state().playlist).toBe(before);
    expect(state().currentIndex).toBe(0);
    expect(h.bridge.callsOf('play_track')).toEqual([]);
  });

  it('logs a failure outside the commands as "Failed to open file:"', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const failure = new Error('store gone');
    h.store.setState({ setPlaylist: () => Promise.reject(failure) });
    await openFiles(h.store, [ALBUM[0]]);
    expect(error).toHaveBeenCalledWith('Failed to open file:', failure);
    error.mockRestore();
  });
});
