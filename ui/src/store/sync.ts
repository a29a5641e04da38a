// "sync-settings": how the windows' separate stores follow each other's changes.
import { emitToOthers } from '../bridge';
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
 * already holds the change, and taking back a whole playlist would cost it the whole copy again.
 * A failure to send is ignored.
 */
export function sendSync(payload: Record<string, unknown>): void {
  emitToOthers('sync-settings', payload).catch(() => {});
}
