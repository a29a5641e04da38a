// The queue's decisions as plain functions: which entry comes next, what an edit does to the
// indices. The store's actions apply them and talk to the engine.
import type { PlaylistEntry, RepeatMode, Track } from '../store/types';

export type Random = () => number;

const randomIndex = (length: number, random: Random) => Math.floor(random() * length);

/** The entry `nextTrack` switches to. Shuffle may pick the current entry; repeat is not consulted. */
export function nextIndex(currentIndex: number, length: number, shuffle: boolean, random: Random): number {
  if (shuffle) return randomIndex(length, random);
  return currentIndex + 1 >= length ? 0 : currentIndex + 1;
}

/** The entry `prevTrack` goes back to when no shuffle history applies; below 0 is the last entry. */
export function previousIndex(currentIndex: number, length: number): number {
  return currentIndex - 1 < 0 ? length - 1 : currentIndex - 1;
}

/** The entry to hand the engine for gapless continuation, or null when the playlist ends here. */
export function endingSoonCandidate(
  currentIndex: number,
  length: number,
  repeat: RepeatMode,
  shuffle: boolean,
  random: Random,
): number | null {
  if (repeat === 'one') return currentIndex;
  if (shuffle) return randomIndex(length, random);
  if (currentIndex + 1 < length) return currentIndex + 1;
  return repeat === 'all' ? 0 : null;
}

/** Where the page moves when a track has finished. */
export function finishedTarget(prequeuedIndex: number | null, currentIndex: number, repeat: RepeatMode): number {
  if (prequeuedIndex !== null) return prequeuedIndex;
  return repeat === 'one' ? currentIndex : currentIndex + 1;
}

const comparable = (path: string) => path.normalize('NFC').toLowerCase();

/** The first entry whose path matches, ignoring letter case and Unicode composition; else 0. */
export function indexOfPath(entries: readonly Track[], path: string | undefined): number {
  if (path === undefined) return 0;
  const wanted = comparable(path);
  const found = entries.findIndex((e) => comparable(e.path) === wanted);
  return found < 0 ? 0 : found;
}

const hasContent = (value: string | null | undefined): value is string => typeof value === 'string' && value !== '';

/**
 * The current track shown: the library's fresh record under the entry's own values, with the
 * cover and lyrics the stored entry lacks filled in from the record.
 */
export function mergeTrack(entry: PlaylistEntry, metadata: Track): PlaylistEntry {
  return {
    ...metadata,
    ...entry,
    cover: hasContent(entry.cover) ? entry.cover : metadata.cover,
    lyrics: hasContent(entry.lyrics) ? entry.lyrics : metadata.lyrics,
    id: entry.id,
  };
}

/** What a tag save changes in an entry of the saved file. */
const TAG_FIELDS = ['name', 'artist', 'album', 'cover', 'lyrics'] as const;

/**
 * An entry of a file whose tags were saved: the record's tag fields, the entry's own id, times
 * and duration. Entries of a CUE sheet share their file; the saved record describes the whole
 * file, so taking its times would turn each of them into the whole file.
 */
export function withSavedTags(entry: PlaylistEntry, saved: Track): PlaylistEntry {
  const tags = Object.fromEntries(TAG_FIELDS.filter((key) => key in saved).map((key) => [key, saved[key]]));
  return { ...entry, ...tags };
}

/** The arguments of the engine's track commands; whole files carry no times. */
export function trackArgs(track: Track) {
  return { path: track.path, startTime: track.startTime ?? null, endTime: track.endTime ?? null };
}

export interface RemoveOutcome {
  playlist: PlaylistEntry[];
  /** The kind of removal and the index the current entry has afterwards. */
  kind: 'emptied' | 'current' | 'other';
  currentIndex: number;
}

/** Removing the entry at `index`; null when there is no such entry. */
export function removeEntry(
  playlist: readonly PlaylistEntry[],
  currentIndex: number,
  index: number,
): RemoveOutcome | null {
  if (!Number.isInteger(index) || index < 0 || index >= playlist.length) return null;
  const next = playlist.filter((_, i) => i !== index);
  if (next.length === 0) return { playlist: next, kind: 'emptied', currentIndex: -1 };
  if (index === currentIndex)
    return { playlist: next, kind: 'current', currentIndex: Math.min(index, next.length - 1) };
  return { playlist: next, kind: 'other', currentIndex: index < currentIndex ? currentIndex - 1 : currentIndex };
}

/** Moving the entry at `index` right behind the current one (to the front when there is none). */
export function moveAfterCurrent(
  playlist: readonly PlaylistEntry[],
  currentIndex: number,
  index: number,
): { playlist: PlaylistEntry[]; currentIndex: number } | null {
  if (!Number.isInteger(index) || index < 0 || index >= playlist.length || index === currentIndex) return null;
  const next = [...playlist];
  const [moved] = next.splice(index, 1);
  const current = index < currentIndex ? currentIndex - 1 : currentIndex;
  next.splice(current + 1, 0, moved);
  return { playlist: next, currentIndex: current };
}

/** The position of the entry with `id` in `entries`, -1 when it is not there. */
export function indexOfId(entries: readonly PlaylistEntry[], id: string | undefined): number {
  return id === undefined ? -1 : entries.findIndex((e) => e.id === id);
}

/**
 * The engine plays the prequeued entry next whatever the page does to the list, so after an
 * edit the index must still name that entry, or nothing when the entry left the list.
 */
export function followPrequeued(
  before: readonly PlaylistEntry[],
  after: readonly PlaylistEntry[],
  prequeuedIndex: number | null,
): number | null {
  if (prequeuedIndex === null) return null;
  const found = indexOfId(after, before[prequeuedIndex]?.id);
  return found < 0 ? null : found;
}
