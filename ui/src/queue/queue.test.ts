import { afterEach, describe, expect, it, vi } from 'vitest';
import { BridgeError, settle } from '../bridge/fake';
import { entries, makeHarness, track, type Harness } from '../test/storeHarness';
import type { RepeatMode } from '../store/types';

let h: Harness;
afterEach(() => h?.bridge.uninstall());

const metadataFor = (args: Record<string, unknown>) => ({
  ...track(String(args.path).replace('/music/', '').replace('.mp3', '')),
  cover: `cover of ${args.path}`,
  lyrics: 'la la',
});

/** A playing store with entries a, b, c, the given one current. */
function playing(current: number, extra: { repeatMode?: RepeatMode; isShuffle?: boolean; random?: () => number } = {}) {
  h = makeHarness({ random: extra.random });
  h.bridge.answer('get_track_metadata', metadataFor);
  const playlist = entries('a', 'b', 'c');
  h.store.setState({
    playlist,
    currentIndex: current,
    currentTrack: playlist[current],
    isPlaying: true,
    repeatMode: extra.repeatMode ?? 'off',
    isShuffle: extra.isShuffle ?? false,
  });
  h.bridge.clear();
  return h;
}

const cmds = (name: string) => h.bridge.callsOf(name);
const state = () => h.store.getState();

describe('end of a track', () => {
  it('repeat off at the last entry: nothing prequeued, the player stops, the first entry is loaded paused', async () => {
    playing(2);
    await state().handleTrackEndingSoon();
    expect(cmds('prequeue_next_track')).toEqual([]);
    await state().handleTrackFinished();
    expect(cmds('set_playback_state')).toEqual([{ play: false }]);
    expect(cmds('preload_track')).toEqual([{ path: '/music/a.mp3', startTime: null, endTime: null }]);
    expect(cmds('play_track')).toEqual([]);
    expect([state().currentIndex, state().isPlaying, state().currentTrack?.cover]).toEqual([
      0,
      false,
      'cover of /music/a.mp3',
    ]);
  });

  it('repeat all at the last entry: the first entry follows without a play command and joins the history', async () => {
    playing(2, { repeatMode: 'all' });
    await state().handleTrackEndingSoon();
    expect(cmds('prequeue_next_track')).toEqual([{ path: '/music/a.mp3', startTime: null, endTime: null }]);
    expect(state().prequeuedIndex).toBe(0);
    await state().handleTrackFinished();
    expect([state().currentIndex, state().prequeuedIndex, state().isPlaying]).toEqual([0, null, true]);
    expect(state().playbackHistory).toEqual([2]);
    expect(state().currentTrack).toMatchObject({ id: 'e0', cover: 'cover of /music/a.mp3' });
    expect(cmds('play_track')).toEqual([]);
    expect(cmds('sync_system_controls')).toEqual([{ track: state().currentTrack, isPlaying: true }]);
    expect(h.syncs()).toEqual([
      { currentTrack: entries('a')[0], currentIndex: 0 },
      { currentTrack: state().currentTrack },
    ]);
  });

  it('repeat one goes before shuffle: the same entry again, the history growing each time', async () => {
    playing(1, { repeatMode: 'one', isShuffle: true, random: () => 0.99 });
    for (let i = 0; i < 2; i++) {
      await state().handleTrackEndingSoon();
      await state().handleTrackFinished();
    }
    expect(cmds('prequeue_next_track').map((a) => a.path)).toEqual(['/music/b.mp3', '/music/b.mp3']);
    expect([state().currentIndex, state().playbackHistory]).toEqual([1, [1, 1]]);
  });

  it('shuffle may pick the current entry, which then plays again', async () => {
    playing(1, { isShuffle: true, random: () => 0.5 });
    await state().handleTrackEndingSoon();
    expect(state().prequeuedIndex).toBe(1);
    await state().nextTrack();
    expect(cmds('play_track')).toEqual([{ path: '/music/b.mp3', startTime: null, endTime: null }]);
  });

  it('a rejected prequeue leaves the index as it was and logs', async () => {
    playing(0);
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer('prequeue_next_track', new BridgeError('No track is playing'));
    await state().handleTrackEndingSoon();
    expect(state().prequeuedIndex).toBeNull();
    expect(log).toHaveBeenCalledWith('Failed to prequeue next track:', 'No track is playing');
  });

  it('a paused player with nothing prequeued ignores "track-finished"', async () => {
    playing(0);
    h.store.setState({ isPlaying: false });
    await state().handleTrackFinished();
    expect(h.bridge.calls).toEqual([]);
  });
});

describe('the prequeued entry stays in step with the engine', () => {
  it('a user switch empties the engine queue, so a later "track-finished" follows the playing entry', async () => {
    playing(0);
    await state().handleTrackEndingSoon();
    expect(state().prequeuedIndex).toBe(1);
    await state().setCurrentTrack(2);
    expect(state().prequeuedIndex).toBeNull();
    await state().handleTrackFinished();
    // Repeat off past the last entry: stop and load the first, not jump to the stale index 1.
    expect([state().currentIndex, state().isPlaying]).toEqual([0, false]);
  });

  it.each([
    ['removing an entry before it', (s: ReturnType<typeof state>) => s.removeTrack(0), 1],
    ['removing the prequeued entry', (s: ReturnType<typeof state>) => s.removeTrack(2), null],
    ['moving an entry in front of it with play next', (s: ReturnType<typeof state>) => s.playNext(3), 3],
    ['reordering', (s: ReturnType<typeof state>) => s.reorderPlaylist([...s.playlist].reverse()), 1],
    ['appending', (s: ReturnType<typeof state>) => s.appendPlaylist([track('z')]), 2],
    ['clearing', (s: ReturnType<typeof state>) => s.clearPlaylist(), null],
  ])('%s keeps it on the same entry or clears it', async (_name, edit, expected) => {
    h = makeHarness();
    const playlist = entries('a', 'b', 'c', 'd');
    h.store.setState({ playlist, currentIndex: 1, currentTrack: playlist[1], isPlaying: true, prequeuedIndex: 2 });
    await edit(state());
    expect(state().prequeuedIndex).toBe(expected);
    if (expected !== null) expect(state().playlist[expected].id).toBe('e2');
  });
});

describe('switching tracks', () => {
  it('two quick switches: only the second becomes current, loaded and shown in the system controls', async () => {
    playing(0);
    const metadata = h.bridge.hold('get_track_metadata');
    const first = state().setCurrentTrack(1);
    const second = state().setCurrentTrack(2);
    await settle();
    metadata.release(1, metadataFor({ path: '/music/c.mp3' }));
    await second;
    metadata.release(0, metadataFor({ path: '/music/b.mp3' }));
    await first;
    expect([state().currentIndex, state().currentTrack?.name]).toEqual([2, 'c']);
    expect(cmds('play_track').map((a) => a.path)).toEqual(['/music/c.mp3']);
    expect(cmds('sync_system_controls').map((a) => (a.track as { name: string }).name)).toEqual(['c']);
  });

  it('requests within the same millisecond still overtake each other', async () => {
    h = makeHarness();
    h.store.setState({ lastRequestId: Date.now() + 10_000 });
    const before = state().lastRequestId;
    await state().setCurrentTrack(5);
    expect(state().lastRequestId).toBe(before + 1);
  });

  it('merges the metadata under the entry, restoring cover and lyrics', async () => {
    h = makeHarness();
    h.bridge.answer('get_track_metadata', () => ({
      ...track('a'),
      name: 'Tagged',
      artist: 'X',
      cover: 'pic',
      lyrics: 'words',
    }));
    h.store.setState({ playlist: [{ ...track('a'), id: 'k', artist: null, cover: '' }], isPlaying: false });
    await state().setCurrentTrack(0);
    expect(state().currentTrack).toMatchObject({ id: 'k', name: 'a', artist: null, cover: 'pic', lyrics: 'words' });
    expect(cmds('preload_track')).toHaveLength(1);
    expect(cmds('sync_system_controls')[0]).toMatchObject({ isPlaying: false });
  });

  it('a failed metadata fetch uses the entry as it is', async () => {
    playing(0);
    vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer('get_track_metadata', new BridgeError('File not found'));
    await state().setCurrentTrack(1);
    expect(state().currentTrack).toEqual(entries('a', 'b')[1]);
    expect(console.error).toHaveBeenCalledWith('Failed to fetch track metadata:', 'File not found');
  });

  it('a metadata answer of "track-finished" does not overwrite a switch made meanwhile', async () => {
    playing(0);
    const metadata = h.bridge.hold('get_track_metadata');
    const finished = state().handleTrackFinished();
    await settle();
    const switched = state().setCurrentTrack(2);
    await settle();
    metadata.release(1, metadataFor({ path: '/music/c.mp3' }));
    await switched;
    metadata.release(0, metadataFor({ path: '/music/b.mp3' }));
    await finished;
    expect(state().currentTrack?.name).toBe('c');
  });

  it.each([
    [
      'next at the last entry wraps to the first, whatever repeat says',
      2,
      false,
      (s: ReturnType<typeof state>) => s.nextTrack(),
      0,
    ],
    ['previous at the first entry goes to the last', 0, false, (s: ReturnType<typeof state>) => s.prevTrack(), 2],
    [
      'previous under shuffle without history is the previous index',
      2,
      true,
      (s: ReturnType<typeof state>) => s.prevTrack(),
      1,
    ],
  ])('%s', async (_name, current, shuffle, act, expected) => {
    playing(current, { isShuffle: shuffle });
    await act(state());
    expect(state().currentIndex).toBe(expected);
  });

  it('previous under shuffle walks the history back without adding to it', async () => {
    playing(0, { isShuffle: true });
    await state().setCurrentTrack(2);
    await state().setCurrentTrack(1);
    expect(state().playbackHistory).toEqual([0, 2]);
    await state().prevTrack();
    expect([state().currentIndex, state().playbackHistory]).toEqual([2, [0]]);
    await state().prevTrack();
    expect([state().currentIndex, state().playbackHistory]).toEqual([0, []]);
  });

  it('setPlaylist selects a path that differs in case and composition and plays it', async () => {
    h = makeHarness();
    await state().setPlaylist([track('x'), { ...track('y'), path: '/Music/Cafe\u0301.mp3' }], '/music/CAFÉ.mp3');
    expect([state().currentIndex, state().isPlaying, state().playbackHistory]).toEqual([1, true, []]);
    expect(state().playlist.map((e) => e.id)).toEqual(['id-1', 'id-2']);
    expect(cmds('play_track')).toEqual([{ path: '/Music/Cafe\u0301.mp3', startTime: null, endTime: null }]);
    expect(h.syncs()).toEqual([{ currentTrack: state().playlist[1], currentIndex: 1 }]);
    await state().setPlaylist([]);
    expect(state().playlist).toHaveLength(2);
  });
});

describe('playlist edits', () => {
  it('removing the current entry while it is last makes the new last current and plays it', async () => {
    playing(2);
    await state().removeTrack(2);
    expect([state().currentIndex, state().currentTrack?.id]).toEqual([1, 'e1']);
    expect(cmds('play_track').map((a) => a.path)).toEqual(['/music/b.mp3']);
    expect(h.syncs()).toEqual([{ currentIndex: 1 }, { currentTrack: state().currentTrack, currentIndex: 1 }]);
  });

  it('removing an entry before the current keeps the same track current one lower', async () => {
    playing(2);
    await state().removeTrack(0);
    expect([state().currentIndex, state().currentTrack?.id]).toEqual([1, 'e2']);
    expect(h.syncs()).toEqual([{ currentIndex: 1 }]);
    expect(h.commands()).toEqual([]);
  });

  it('removing the only entry empties the playlist and pauses the engine', async () => {
    h = makeHarness();
    const [only] = entries('a');
    h.store.setState({ playlist: [only], currentIndex: 0, currentTrack: only, isPlaying: true });
    await state().removeTrack(0);
    expect([state().playlist, state().currentIndex, state().currentTrack, state().isPlaying]).toEqual([
      [],
      -1,
      null,
      false,
    ]);
    expect(h.syncs()).toEqual([{ currentIndex: -1, currentTrack: null }]);
    expect(cmds('set_playback_state')).toEqual([{ play: false }]);
  });

  it.each([
    ['remove', (s: ReturnType<typeof state>) => s.removeTrack(7)],
    ['play next', (s: ReturnType<typeof state>) => s.playNext(7)],
    ['play next of the current entry', (s: ReturnType<typeof state>) => s.playNext(1)],
  ])('%s with an index that names no entry changes nothing', async (_name, act) => {
    playing(1);
    const before = state().playlist;
    await act(state());
    expect(state().playlist).toBe(before);
    expect(h.syncs()).toEqual([]);
  });

  it('play next moves the entry behind the current one', () => {
    playing(1);
    h.store.setState({ playlist: entries('a', 'b', 'c', 'd') });
    state().playNext(0);
    expect(state().playlist.map((e) => e.name)).toEqual(['b', 'a', 'c', 'd']);
    expect(state().currentIndex).toBe(0);
    state().playNext(3);
    expect(state().playlist.map((e) => e.name)).toEqual(['b', 'd', 'a', 'c']);
  });

  it('reorder follows the current entry by id; update metadata rewrites every entry of the path', () => {
    playing(0);
    state().reorderPlaylist([...state().playlist].reverse());
    expect(state().currentIndex).toBe(2);
    h.store.setState({ playlist: [...state().playlist, { ...track('a'), id: 'dup' }] });
    state().updateTrackMetadata({ ...track('a'), name: 'Renamed' });
    expect(
      state()
        .playlist.filter((e) => e.name === 'Renamed')
        .map((e) => e.id),
    ).toEqual(['e0', 'dup']);
    expect(state().currentTrack).toMatchObject({ id: 'e0', name: 'Renamed' });
    expect(cmds('sync_system_controls')).toHaveLength(1);
  });

  it("a tag save of a CUE sheet's file gives its entries the tags and keeps their own times, duration and id", () => {
    h = makeHarness();
    const album = { ...track('album'), path: '/music/album.flac' };
    const first = { ...album, name: 'First', startTime: 0, endTime: 8, duration: 8, id: 'c1' };
    const second = { ...album, name: 'Second', startTime: 8, endTime: null, duration: 12, id: 'c2' };
    h.store.setState({
      playlist: [first, second, { ...track('other'), id: 'o' }],
      currentIndex: 1,
      currentTrack: second,
    });
    const saved = {
      ...album,
      name: 'Title',
      artist: 'Artist',
      album: 'Album',
      duration: 20,
      cover: 'data:image/png;base64,AA',
      lyrics: 'words',
    };
    state().updateTrackMetadata(saved);
    const tags = { name: 'Title', artist: 'Artist', album: 'Album', cover: saved.cover, lyrics: 'words' };
    expect(state().playlist).toEqual([
      { ...first, ...tags },
      { ...second, ...tags },
      { ...track('other'), id: 'o' },
    ]);
    expect(state().currentTrack).toEqual({ ...second, ...tags });
    expect(
      JSON.parse(h.storage.text!)
        .state.playlist.slice(0, 2)
        .map((e: Record<string, unknown>) => [e.id, e.startTime, e.endTime, e.duration]),
    ).toEqual([
      ['c1', 0, 8, 8],
      ['c2', 8, null, 12],
    ]);
  });
});

describe('start-up re-sync', () => {
  it('an idle engine gets the settings and the restored track, preloaded paused with cover and lyrics', async () => {
    h = makeHarness();
    h.bridge.answer('get_playback_status', { is_empty: true, is_paused: true });
    h.bridge.answer('get_track_metadata', metadataFor);
    const [stored] = entries('b');
    h.store.setState({
      currentTrack: { ...stored },
      volume: 0.4,
      isEqEnabled: false,
      preampGain: 0.8,
      isAlwaysOnTop: true,
    });
    await state().syncWithBackend();
    await settle();
    expect(h.commands().map((c) => c.cmd)).toEqual([
      'set_volume',
      'plugin:window|set_always_on_top',
      ...Array(10).fill('update_eq'),
      'toggle_eq',
      'set_preamp',
      'get_playback_status',
      'get_track_metadata',
      'preload_track',
    ]);
    expect(cmds('update_eq')[9]).toEqual({ index: 9, gain: 1 });
    expect(cmds('plugin:window|set_always_on_top')).toEqual([{ label: 'main', value: true }]);
    expect(state().currentTrack).toMatchObject({ id: 'e0', cover: 'cover of /music/b.mp3', lyrics: 'la la' });
    expect(state().isPlaying).toBe(false);
    expect(h.syncs()).toEqual([]);
  });

  it('an engine that already holds a track is left alone', async () => {
    h = makeHarness();
    h.bridge.answer('get_playback_status', { is_empty: false, is_paused: false });
    h.store.setState({ currentTrack: entries('b')[0] });
    await state().syncWithBackend();
    expect(cmds('get_track_metadata')).toEqual([]);
    expect(cmds('preload_track')).toEqual([]);
  });
});
