// Which window writes which persisted field. Every window rewrites the whole record after its
// changes, but some fields are the main window's and no "sync-settings" from it carries them (the
// playlist height; the playlist, which no other window shows, with its current entry): a secondary
// window's copy of them is whatever it read at its start, and writing that copy back would undo
// the main window's later changes (a resized playlist reverting to its old height).
import type { PersistedField } from './persistence';
import type { InterfaceState } from './types';
import type { WindowKind } from './windowKind';

/** Persisted fields that the main window owns. */
export const MAIN_WINDOW_FIELDS = [
  'playlistHeight',
  'playlist',
  'currentIndex',
  'currentTrack',
] as const satisfies readonly PersistedField[];

export type RecordState = (state: InterfaceState) => InterfaceState;

/**
 * The state a window writes. The main window writes its own; a secondary window writes the
 * main window's fields as the record holds them now (`readStored`: the record's sound fields).
 */
export function recordStateFor(kind: WindowKind, readStored: () => Partial<InterfaceState>): RecordState {
  if (kind === 'main') return (state) => state;
  return (state) => {
    const stored = readStored();
    const theirs = MAIN_WINDOW_FIELDS.filter((field) => stored[field] !== undefined).map((field) => [
      field,
      stored[field],
    ]);
    return { ...state, ...Object.fromEntries(theirs) };
  };
}
