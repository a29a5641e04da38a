import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { settle } from '../bridge/fake';
import { fileTrack } from '../test/fakeLibrary';
import { entries, makeHarness, type Harness } from '../test/storeHarness';
import { isClick, isCurrentRow, playEntry } from './rowPress';

describe('isCurrentRow', () => {
  const [a, b] = entries('A', 'B');
  it.each([
    ['at the index, showing its track', a, 0, 0, a, true],
    ['at the index, another track still shown', a, 0, 0, b, false],
    ['at the index, no track shown', a, 0, 0, null, true],
    ['elsewhere, though its track is shown', b, 1, 0, b, false],
  ] as const)('%s', (_case, entry, index, currentIndex, currentTrack, expected) => {
    expect(isCurrentRow(entry, index, currentIndex, currentTrack)).toBe(expected);
  });
});

describe('isClick', () => {
  it.each([
    [0, 0, true],
    [3, -3, true],
    [4, 0, false],
    [0, -4, false],
  ])('moved by %i, %i: %s', (dx, dy, expected) => {
    expect(isClick({ x: 50, y: 50 }, { x: 50 + dx, y: 50 + dy })).toBe(expected);
  });
});

describe('playEntry', () => {
  let h: Harness;
  beforeEach(() => {
    h = makeHarness();
    h.bridge.answer('get_track_metadata', ({ path }: Record<string, unknown>) => fileTrack(String(path)));
    const playlist = entries('A', 'B');
    h.store.setState({ playlist, currentIndex: 0, currentTrack: playlist[0], isPlaying: false });
  });
  afterEach(() => h.bridge.uninstall());

  it('resumes the current entry while paused and leaves it alone while playing', async () => {
    await playEntry(h.store, 0);
    expect(h.bridge.callsOf('set_playback_state')).toEqual([{ play: true }]);
    await playEntry(h.store, 0);
    expect(h.bridge.callsOf('set_playback_state')).toHaveLength(1);
    expect(h.bridge.callsOf('play_track')).toEqual([]);
  });

  it('while paused makes another entry current without playing it; a second click starts it', async () => {
    await playEntry(h.store, 1);
    await settle();
    expect(h.store.getState()).toMatchObject({ currentIndex: 1, isPlaying: false });
    expect(h.bridge.callsOf('preload_track').map((a) => a.path)).toEqual(['/music/B.mp3']);
    expect(h.bridge.callsOf('play_track')).toEqual([]);
    await playEntry(h.store, 1);
    expect(h.store.getState().isPlaying).toBe(true);
    expect(h.bridge.callsOf('set_playback_state')).toEqual([{ play: true }]);
  });

  it('while playing plays the other entry at once', async () => {
    h.store.setState({ isPlaying: true });
    await playEntry(h.store, 1);
    expect(h.bridge.callsOf('play_track').map((a) => a.path)).toEqual(['/music/B.mp3']);
  });
});
