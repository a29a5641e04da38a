// The persisted record: one local-storage item that every window of the program shares.
import type { InterfaceState, Track } from './types';

export const STORAGE_KEY = 'calyphon-storage';
export const RECORD_VERSION = 0;

/** The persisted fields, in the order the record holds them. */
export const PERSISTED_FIELDS = [
  'playlist',
  'currentIndex',
  'currentTrack',
  'volume',
  'eqGains',
  'isEqEnabled',
  'preampGain',
  'isPlaylistOpen',
  'playlistHeight',
  'isLyricsOpen',
  'isCompact',
  'isAlwaysOnTop',
  'repeatMode',
  'isShuffle',
  'activeTheme',
  'customPrimaryColor',
  'customBackgroundColor',
  'customThemes',
  'lyricsBlur',
  'lyricsOverlayOpacity',
  'lyricsFontSize',
  'lyricsFontFamily',
  'lyricsOutlineEnabled',
  'lyricsOutlineAlpha',
  'lyricsOutlineWidth',
  'lyricsInactiveScale',
  'customShortcuts',
  'globalShortcuts',
  'activeEqPreset',
  'customEqGains',
] as const satisfies readonly (keyof InterfaceState)[];

export type PersistedField = (typeof PERSISTED_FIELDS)[number];

/** A stored entry keeps these keys only: covers and lyrics are large and come back from the files. */
export function cutTrack(track: Track & { id?: string }) {
  return {
    id: track.id,
    path: track.path,
    name: track.name,
    artist: track.artist,
    album: track.album,
    duration: track.duration,
    startTime: track.startTime,
    endTime: track.endTime,
  };
}

// The stored playlist's text, kept per playlist: the record is written after every change of a
// persisted field (a volume step, the current index), and the playlist, the one field that grows,
// is turned into text again only when it is another list.
const playlistTexts = new WeakMap<readonly Track[], string>();

function playlistText(playlist: readonly (Track & { id?: string })[]): string {
  let text = playlistTexts.get(playlist);
  if (text === undefined) {
    text = JSON.stringify(playlist.map(cutTrack));
    playlistTexts.set(playlist, text);
  }
  return text;
}

/** The item's text for a state. Absent keys drop out of the JSON text; nulls stay. */
export function serializeRecord(state: Pick<InterfaceState, PersistedField>): string {
  const parts: string[] = [];
  for (const field of PERSISTED_FIELDS) {
    let text: string | undefined;
    if (field === 'playlist') text = playlistText(state.playlist);
    else if (field === 'currentTrack') text = JSON.stringify(state.currentTrack ? cutTrack(state.currentTrack) : null);
    else text = JSON.stringify(state[field]);
    if (text !== undefined) parts.push(`${JSON.stringify(field)}:${text}`);
  }
  return `{"state":{${parts.join(',')}},"version":${RECORD_VERSION}}`;
}

/**
 * The stored state, or null when there is none to use: no item, not JSON, or a record of
 * another version. Its fields are still to be checked before they replace their defaults.
 */
export function parseRecord(text: string | null): Record<string, unknown> | null {
  if (text === null) return null;
  let record: unknown;
  try {
    record = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof record !== 'object' || record === null) return null;
  const { state, version } = record as { state?: unknown; version?: unknown };
  if (typeof version === 'number' && version !== RECORD_VERSION) return null;
  if (typeof state !== 'object' || state === null || Array.isArray(state)) return null;
  return state as Record<string, unknown>;
}

/** What the store needs of local storage; null when the page has none. */
export interface RecordStorage {
  read(): string | null;
  write(text: string): void;
}

export function localRecordStorage(): RecordStorage | null {
  let storage: Storage;
  try {
    storage = window.localStorage;
    if (!storage) return null;
  } catch {
    // Storage can be refused outright (privacy settings): work in memory only.
    return null;
  }
  return {
    read: () => storage.getItem(STORAGE_KEY),
    write: (text) => {
      try {
        storage.setItem(STORAGE_KEY, text);
      } catch (error) {
        console.error('Failed to save settings:', error);
      }
    },
  };
}

/** The record's text; null when there is none or it cannot be read. */
export function readRecordText(storage: RecordStorage | null): string | null {
  if (!storage) return null;
  try {
    return storage.read();
  } catch {
    return null;
  }
}

/**
 * Writes the record after every update whose persisted fields changed, from the state that
 * `recordState` makes of the store's (which fields this window writes). Updates that touch only
 * per-window fields (the position ten times a second, drag feedback, toasts) would write the same
 * text again, so they write nothing: the cost of a write grows with the playlist.
 */
export function persistOnChange(
  subscribe: (listener: (state: InterfaceState, previous: InterfaceState) => void) => () => void,
  storage: RecordStorage | null,
  recordState: (state: InterfaceState) => InterfaceState = (state) => state,
): () => void {
  if (!storage) return () => {};
  return subscribe((state, previous) => {
    if (PERSISTED_FIELDS.some((field) => state[field] !== previous[field]))
      storage.write(serializeRecord(recordState(state)));
  });
}
