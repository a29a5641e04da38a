// What one event costs must not grow with the playlist: an event that changes one field reads no
// entry but the one it is about, and writes the record at most once. Entries here count every read
// of their keys, so a copy, a serialisation or a scan of the list shows.
import { afterEach, expect, it } from 'vitest';
import { playerEventHandlers } from '../queue/playerEventListeners';
import { makeHarness, track, type Harness } from '../test/storeHarness';
import type { PlaylistEntry } from '../store/types';
import type { InterfaceStore } from './createInterfaceStore';

let h: Harness;
afterEach(() => h?.bridge.uninstall());

const LENGTH = 10_000;

function countedPlaylist(readsOf: number[]): PlaylistEntry[] {
  return Array.from({ length: LENGTH }, (_, i) => {
    const entry = { ...track(`t${i}`), id: `e${i}` };
    return Object.defineProperty(entry, 'path', {
      enumerable: true,
      get: () => (readsOf[i]++, `/music/t${i}.mp3`),
    });
  });
}

type Act = (s: InterfaceStore, events: ReturnType<typeof playerEventHandlers>) => unknown;

it.each<[string, Act, number[], number]>([
  ['a "time-update"', (_s, on) => on['time-update'](42.5), [], 0],
  ['a "playback-status"', (_s, on) => on['playback-status']({ is_paused: true, is_empty: false }), [], 0],
  ['a volume step', (s) => s.setVolume(0.3), [], 1],
  ['a theme change', (s) => s.setActiveTheme('snow'), [], 1],
  ['a switch to entry 7', (s) => s.setCurrentTrack(7), [7], 2],
])(
  '%s with 10,000 entries reads no entry but its own and writes the record only for its own fields',
  async (_name, act, touched, writes) => {
    h = makeHarness();
    const readsOf = new Array<number>(LENGTH).fill(0);
    h.store.setState({ playlist: countedPlaylist(readsOf), currentIndex: 0, isPlaying: true });
    readsOf.fill(0);
    const before = h.storage.writes;
    await act(h.store.getState(), playerEventHandlers(h.store));
    const read = readsOf.flatMap((count, i) => (count > 0 ? [i] : []));
    expect([read, h.storage.writes - before]).toEqual([touched, writes]);
  },
);

it('setting a playlist of 10,000 entries writes the record once, with every entry', async () => {
  h = makeHarness();
  await h.store.getState().setPlaylist(countedPlaylist(new Array<number>(LENGTH).fill(0)));
  expect(h.storage.writes).toBe(1);
  expect(JSON.parse(h.storage.text!).state.playlist).toHaveLength(LENGTH);
});
