import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BridgeError, settle } from '../bridge/fake';
import { fileTrack, installFakeLibrary } from '../test/fakeLibrary';
import { entries, makeHarness, type Harness } from '../test/storeHarness';
import { addTracks, loadPlaylist, openFolder, savePlaylist } from './playlistFlows';

let h: Harness;
const EXISTING = entries('Old One', 'Old Two');
const paths = () => h.store.getState().playlist.map((e) => e.path);
const played = () => h.bridge.callsOf('play_track').map((a) => a.path);
const answerDialog = (answer: unknown) => h.bridge.answer('plugin:dialog|open', answer);

beforeEach(() => {
  h = makeHarness();
  installFakeLibrary(h.bridge, {
    folders: { '/music/Album': ['a.mp3', 'b.mp3', 'c.mp3'], '/music/Empty': [] },
    playlists: { '/lists/mix.m3u': ['/music/Album/b.mp3', '/music/Album/a.mp3'], '/lists/none.m3u': [] },
  });
  h.store.setState({ playlist: EXISTING, currentIndex: 0, currentTrack: EXISTING[0] });
});
afterEach(() => {
  h.bridge.uninstall();
  vi.restoreAllMocks();
});

describe('a cancelled dialog', () => {
  it.each([
    ['add tracks', addTracks, 'plugin:dialog|open'],
    ['open folder', openFolder, 'plugin:dialog|open'],
    ['load playlist', loadPlaylist, 'plugin:dialog|open'],
    ['save playlist', savePlaylist, 'plugin:dialog|save'],
  ])('%s does nothing else', async (_flow, flow, dialogCommand) => {
    h.bridge.answer(dialogCommand, null);
    await flow(h.store);
    expect(h.commands().map((c) => c.cmd)).toEqual([dialogCommand]);
    expect(h.store.getState().playlist).toBe(EXISTING);
  });
});

describe('add tracks', () => {
  it('asks for audio files and replaces the playlist, the first chosen file playing even when the scan orders it later', async () => {
    answerDialog(['/music/Album/c.mp3', '/music/Album/a.mp3']);
    h.bridge.answer('scan_tracks', () => [fileTrack('/music/Album/a.mp3'), fileTrack('/music/Album/c.mp3')]);
    await addTracks(h.store);
    expect(h.bridge.callsOf('plugin:dialog|open')).toEqual([
      {
        title: 'Select Music Tracks',
        multiple: true,
        filters: [{ name: 'Audio', extensions: ['mp3', 'flac', 'wav', 'm4a', 'ogg'] }],
      },
    ]);
    expect(h.bridge.callsOf('scan_tracks')).toEqual([{ paths: ['/music/Album/c.mp3', '/music/Album/a.mp3'] }]);
    expect(paths()).toEqual(['/music/Album/a.mp3', '/music/Album/c.mp3']);
    expect(h.store.getState()).toMatchObject({ currentIndex: 1, isPlaying: true });
    expect(played()).toEqual(['/music/Album/c.mp3']);
  });

  it.each([
    ['the scan finds nothing', () => []],
    ['the scan fails', () => new BridgeError('unreadable')],
  ])('leaves the playlist as it was when %s', async (_case, reply) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    answerDialog(['/music/Album/a.mp3']);
    h.bridge.answer('scan_tracks', reply);
    await addTracks(h.store);
    expect(h.store.getState().playlist).toBe(EXISTING);
    expect(played()).toEqual([]);
  });
});

describe('open folder', () => {
  it('asks for one folder and plays the first of its tracks in place of the playlist', async () => {
    answerDialog('/music/Album');
    await openFolder(h.store);
    expect(h.bridge.callsOf('plugin:dialog|open')).toEqual([
      { title: 'Select Music Folder', directory: true, multiple: false },
    ]);
    expect(paths()).toEqual(['/music/Album/a.mp3', '/music/Album/b.mp3', '/music/Album/c.mp3']);
    expect(played()).toEqual(['/music/Album/a.mp3']);
  });

  it.each([
    ['an empty folder', '/music/Empty'],
    ['a folder the scan refuses', '/nowhere'],
  ])('leaves the playlist as it was for %s', async (_case, folder) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    answerDialog(folder);
    await openFolder(h.store);
    expect(h.store.getState().playlist).toBe(EXISTING);
  });
});

describe('load playlist', () => {
  it('asks for a playlist file and plays its first entry in place of the playlist', async () => {
    answerDialog('/lists/mix.m3u');
    await loadPlaylist(h.store);
    expect(h.bridge.callsOf('plugin:dialog|open')).toEqual([
      { title: 'Load Playlist', multiple: false, filters: [{ name: 'Playlist', extensions: ['m3u', 'pls', 'cue'] }] },
    ]);
    expect(paths()).toEqual(['/music/Album/b.mp3', '/music/Album/a.mp3']);
    expect(played()).toEqual(['/music/Album/b.mp3']);
  });

  it('keeps the playlist when the file yields no tracks', async () => {
    answerDialog('/lists/none.m3u');
    await loadPlaylist(h.store);
    expect(h.store.getState().playlist).toBe(EXISTING);
  });

  it('only writes a console line when the file cannot be read', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    answerDialog('/lists/missing.m3u');
    await loadPlaylist(h.store);
    expect(error).toHaveBeenCalledWith('Failed to load playlist', expect.anything());
    expect(h.store.getState().playlist).toBe(EXISTING);
  });
});

describe('save playlist', () => {
  it('does not open the dialog while the playlist is empty', async () => {
    h.store.setState({ playlist: [], currentIndex: -1, currentTrack: null });
    await savePlaylist(h.store);
    expect(h.commands()).toEqual([]);
  });

  it('saves the whole playlist as it stood when asked to the chosen path', async () => {
    const dialog = h.bridge.hold('plugin:dialog|save');
    const saving = savePlaylist(h.store);
    await settle();
    h.store.setState({ playlist: entries('Changed') });
    dialog.release(0, '/lists/saved.m3u');
    await saving;
    expect(h.bridge.callsOf('plugin:dialog|save')).toEqual([
      { title: 'Save Playlist', filters: [{ name: 'Playlist', extensions: ['m3u'] }] },
    ]);
    expect(h.bridge.callsOf('save_m3u')).toEqual([{ path: '/lists/saved.m3u', tracks: EXISTING }]);
  });

  it.each([
    ['/lists/party', '/lists/party.m3u'],
    ['/lists/party.M3U', '/lists/party.M3U'],
    ['/lists/party.m3u8', '/lists/party.m3u8.m3u'],
    ['/lists/v1.2 mix', '/lists/v1.2 mix.m3u'],
  ])('a name typed as %s is saved as %s', async (typed, saved) => {
    h.bridge.answer('plugin:dialog|save', typed);
    await savePlaylist(h.store);
    expect(h.bridge.callsOf('save_m3u')).toEqual([{ path: saved, tracks: EXISTING }]);
  });

  it('only writes a console line when the file cannot be written', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer('plugin:dialog|save', '/read-only/x.m3u');
    h.bridge.answer('save_m3u', new BridgeError('Permission denied'));
    await savePlaylist(h.store);
    expect(error).toHaveBeenCalledWith('Failed to save m3u', expect.anything());
  });
});
