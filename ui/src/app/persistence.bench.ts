// What one write of the shared record costs with a large playlist, and what a position update
// costs now that it writes nothing. Run with `npm run bench`.
import { bench, describe } from 'vitest';
import { defaultState } from '../store/defaults';
import { localRecordStorage, serializeRecord } from '../store/persistence';
import type { PlaylistEntry } from '../store/types';
import { createInterfaceStore } from './createInterfaceStore';

const playlist: PlaylistEntry[] = Array.from({ length: 1000 }, (_, i) => ({
  id: `9b2f6a1e-0c4d-4f7a-9e3b-${String(i).padStart(12, '0')}`,
  path: `/home/user/Music/Some Artist/Some Album (2021)/${String(i).padStart(2, '0')} - A Track Title Of Usual Length.flac`,
  name: `A Track Title Of Usual Length ${i}`,
  artist: 'Some Artist',
  album: 'Some Album',
  duration: 245,
  cover: 'data:image/jpeg;base64,' + 'A'.repeat(2000),
  lyrics: '[00:01.00] a line of lyrics\n'.repeat(40),
  startTime: null,
  endTime: null,
}));
const state = { ...defaultState(), playlist, currentIndex: 10, currentTrack: playlist[10] };
const storage = localRecordStorage()!;

describe('shared record, 1,000-entry playlist', () => {
  bench('cut and serialize', () => {
    serializeRecord(state);
  });
  bench('cut, serialize and write to local storage', () => {
    storage.write(serializeRecord(state));
  });
  const store = createInterfaceStore({ storage });
  store.setState({ playlist, currentIndex: 10, currentTrack: playlist[10] });
  let t = 0;
  bench('a "time-update" through the store', () => {
    store.getState().setCurrentTime((t += 0.1));
  });
  bench('a persisted change through the store (volume)', () => {
    store.setState({ volume: (t += 0.001) % 1 });
  });
});
