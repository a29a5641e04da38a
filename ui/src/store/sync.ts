// "sync-settings": how the windows' separate stores follow each other's changes.
import { emitToOthers, windowLabel } from '../bridge';
import type { InterfaceState } from './types';

/** Payload key → store field, in the order a receiver copies them. */
const SYNC_KEYS: readonly [string, keyof InterfaceState][] = [
  ['theme', 'activeTheme'],
  ['customPrimaryColor', 'customPrimaryColor'],
  ['customBackgroundColor', 'customBackgroundColor'],
  ['shortcuts', 'customShortcuts'],
  ['isPlaylistOpen', 'isPlaylistOpen'],
  ['isCompact', 'isCompact'],
  ['isLyricsOpen', 'isLyricsOpen'],
  ['isEqOpen', 'isEqOpen'],
  ['isAlwaysOnTop', 'isAlwaysOnTop'],
  ['isEqEnabled', 'isEqEnabled'],
  ['activeEqPreset', 'activeEqPreset'],
  ['eqGains', 'eqGains'],
  ['customEqGains', 'customEqGains'],
  ['preampGain', 'preampGain'],
  ['lyricsBlur', 'lyricsBlur'],
  ['lyricsOverlayOpacity', 'lyricsOverlayOpacity'],
  ['lyricsFontSize', 'lyricsFontSize'],
  ['lyricsFontFamily', 'lyricsFontFamily'],
  ['lyricsOutlineEnabled', 'lyricsOutlineEnabled'],
  ['lyricsOutlineAlpha', 'lyricsOutlineAlpha'],
  ['lyricsOutlineWidth', 'lyricsOutlineWidth'],
  ['lyricsInactiveScale', 'lyricsInactiveScale'],
  ['currentTrack', 'currentTrack'],
  ['volume', 'volume'],
  ['repeatMode', 'repeatMode'],
  ['isShuffle', 'isShuffle'],
  ['globalShortcuts', 'globalShortcuts'],
  ['customThemes', 'customThemes'],
  ['currentIndex', 'currentIndex'],
  ['playlist', 'playlist'],
];

/**
 * The update a received payload asks for: the known keys it holds with a value (null counts),
 * copied as they come. Other keys, `activeTheme` among them, are not read.
 */
export function syncedUpdate(payload: unknown): Partial<InterfaceState> {
  const update: Record<string, unknown> = {};
  if (typeof payload !== 'object' || payload === null) return update;
  const source = payload as Record<string, unknown>;
  for (const [key, field] of SYNC_KEYS) {
    if (Object.hasOwn(source, key) && source[key] !== undefined) update[field] = source[key];
  }
  return update as Partial<InterfaceState>;
}

/**
 * Tells the other windows about a change this window has made. The sender is left out: its store
 * already holds the change. The playlist is the main window's own: the other windows show none and
 * write the record's copy of it (windowFields.ts), so the main window sends it to nobody, and a
 * playlist set elsewhere (a shortcut in the settings window opening a folder) reaches the main
 * window once. A failure to send is ignored.
 */
export function sendSync(payload: Record<string, unknown>): void {
  let sent = payload;
  if (windowLabel() === 'main' && Object.hasOwn(payload, 'playlist')) {
    const { playlist: _kept, ...rest } = payload;
    sent = rest;
  }
  if (Object.keys(sent).length === 0) return;
  emitToOthers('sync-settings', sent).catch(() => {});
}

/** The action that stores one field and announces it to the other windows under the field's name. */
export const syncedSetter =
  <S, K extends keyof S & string>(set: (partial: Partial<S>) => void, field: K) =>
  (value: S[K]) => {
    const update: Partial<S> = {};
    update[field] = value;
    set(update);
    sendSync({ [field]: value });
  };
