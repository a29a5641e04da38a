// What a stored record may lay over the defaults. Local storage outlives every version of the
// page and can be edited by hand, so each stored field must have the type of its default (and
// playlist entries and custom slots their shape) before the store takes it: one damaged field
// must not leave the window blank, and must not cost the user the fields that are sound.
import { PERSISTED_FIELDS, type PersistedField } from './persistence';
import type { CustomTheme, InterfaceState, PlaylistEntry } from './types';

export interface StoredState {
  /** The sound fields, ready to lay over the defaults. */
  state: Partial<InterfaceState>;
  /** The fields that were dropped or mended; empty for a sound record. */
  damaged: PersistedField[];
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);
const isNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);
const isText = (value: unknown): value is string => typeof value === 'string';
const isTextOrNull = (value: unknown) => value === null || isText(value);
const isNumberOrNull = (value: unknown) => value === null || isNumber(value);

/**
 * Keeps the keys of `value` that `check` accepts. Answers `value` itself when every key passes,
 * so the caller can tell a sound value from a mended one by identity.
 */
function keepKeys<T>(value: Record<string, unknown>, check: (key: string, item: unknown) => boolean): T {
  const kept = Object.entries(value).filter(([key, item]) => check(key, item));
  return (kept.length === Object.keys(value).length ? value : Object.fromEntries(kept)) as T;
}

const TRACK_KEYS: Record<string, (value: unknown) => boolean> = {
  artist: isTextOrNull,
  album: isTextOrNull,
  cover: isTextOrNull,
  lyrics: isTextOrNull,
  duration: isNumberOrNull,
  startTime: isNumberOrNull,
  endTime: isNumberOrNull,
};

/** An entry needs a path and a name; a badly typed optional key is dropped, an unknown one kept. */
function soundEntry(value: unknown): PlaylistEntry | undefined {
  if (!isRecord(value) || !isText(value.path) || value.path === '' || !isText(value.name)) return undefined;
  return keepKeys<PlaylistEntry>(value, (key, item) => TRACK_KEYS[key]?.(item) ?? true);
}

const SLOT_KEYS: Record<string, (value: unknown) => boolean> = {
  primary: isText,
  bg: isText,
  card: isText,
  border: isText,
  foreground: isText,
  accent: isText,
  isAdvanced: (value) => typeof value === 'boolean',
};

function soundSlot(value: unknown): CustomTheme | undefined {
  if (!isRecord(value) || !isText(value.primary) || !isText(value.bg)) return undefined;
  return keepKeys<CustomTheme>(value, (key, item) => SLOT_KEYS[key]?.(item) ?? true);
}

/** Reads one stored field: the value to keep (the stored one itself when sound), or undefined. */
type FieldReader = (value: unknown, fallback: unknown) => unknown;

function listOf<T>(soundItem: (item: unknown) => T | undefined) {
  return (value: unknown) => {
    if (!Array.isArray(value)) return undefined;
    const kept = value.map(soundItem);
    const sound = kept.every((item, i) => item === value[i]);
    return sound ? value : kept.filter((item) => item !== undefined);
  };
}

function mapOf<T>(soundItem: (item: unknown) => T | undefined) {
  return (value: unknown) => {
    if (!isRecord(value)) return undefined;
    const mended = Object.entries(value).map(([key, item]) => [key, soundItem(item)] as const);
    if (mended.every(([key, item]) => item === value[key])) return value;
    return Object.fromEntries(mended.filter(([, item]) => item !== undefined));
  };
}

/** A field of the default's own kind: a number, a text, a flag. */
const sameKind: FieldReader = (value, fallback) => {
  if (typeof fallback === 'number') return isNumber(value) ? value : undefined;
  return typeof value === typeof fallback ? value : undefined;
};

/** Ten band gains: an array of any other length is no equaliser setting. */
const gains: FieldReader = (value, fallback) =>
  Array.isArray(value) && value.length === (fallback as number[]).length && value.every(isNumber) ? value : undefined;

const READERS: Partial<Record<PersistedField, FieldReader>> = {
  playlist: listOf(soundEntry),
  currentTrack: (value) => (value === null ? null : soundEntry(value)),
  currentIndex: (value) => (Number.isInteger(value) && (value as number) >= -1 ? value : undefined),
  eqGains: gains,
  customEqGains: gains,
  repeatMode: (value) => (value === 'off' || value === 'all' || value === 'one' ? value : undefined),
  customThemes: mapOf(soundSlot),
  customShortcuts: mapOf((item) => (isText(item) ? item : undefined)),
  globalShortcuts: mapOf((item) => (isTextOrNull(item) ? item : undefined)),
};

/**
 * Every entry needs an id of its own (reordering and the current row go by it): a missing or
 * repeated one gets a new id rather than costing the user the entry.
 */
function withOwnIds(playlist: PlaylistEntry[], newId: () => string): PlaylistEntry[] {
  const seen = new Set<string>();
  let mended = false;
  const entries = playlist.map((entry) => {
    if (isText(entry.id) && entry.id !== '' && !seen.has(entry.id)) {
      seen.add(entry.id);
      return entry;
    }
    mended = true;
    return { ...entry, id: newId() };
  });
  return mended ? entries : playlist;
}

/**
 * The current index must name an entry. When entries were dropped, the current entry is found
 * again by its id, so the same track stays current.
 */
function soundIndex(state: Partial<InterfaceState>, playlistMended: boolean): number | undefined {
  const { playlist, currentIndex, currentTrack } = state;
  const length = playlist?.length ?? 0;
  if (playlistMended && playlist && currentTrack) {
    const found = playlist.findIndex((e) => e.id === currentTrack.id);
    if (found >= 0) return found;
  }
  if (currentIndex === undefined) return undefined;
  return currentIndex < length ? currentIndex : -1;
}

/** The persisted fields of a stored state that fit, against the defaults' types. */
export function soundStoredState(
  stored: Record<string, unknown>,
  defaults: InterfaceState,
  newId: () => string,
): StoredState {
  const state: Record<string, unknown> = {};
  const damaged: PersistedField[] = [];
  for (const field of PERSISTED_FIELDS) {
    if (!Object.hasOwn(stored, field)) continue;
    const value = stored[field];
    const kept = (READERS[field] ?? sameKind)(value, defaults[field]);
    if (kept !== value) damaged.push(field);
    if (kept !== undefined) state[field] = kept;
  }
  const sound = state as Partial<InterfaceState>;
  if (sound.playlist) {
    const playlist = withOwnIds(sound.playlist, newId);
    if (playlist !== sound.playlist && !damaged.includes('playlist')) damaged.push('playlist');
    sound.playlist = playlist;
  }
  const index = soundIndex(sound, damaged.includes('playlist'));
  if (index !== sound.currentIndex) {
    if (!damaged.includes('currentIndex')) damaged.push('currentIndex');
    sound.currentIndex = index;
  }
  return { state: sound, damaged };
}
