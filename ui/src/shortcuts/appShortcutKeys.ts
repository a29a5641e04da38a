// The app's answer to a key press, the same in every window. Most shortcuts only emit a page
// event that the main window's player listeners act on; window layout and themes change this
// window's store directly. Only the main window follows the playback, so the others send
// volume and seek steps as relative events.
import { emit, invoke, logged } from '../bridge';
import type { WindowKind } from '../store/windowKind';
import type { InterfaceStore } from '../app/interfaceStore';
import { matchesShortcut, normalisedCode, type KeyPress } from './matchShortcut';
import { appShortcutTable } from './shortcutTables';
import { openFolderAsPlaylist } from './openFolder';

export interface ShortcutKeyEvent extends KeyPress {
  target: EventTarget | null;
  preventDefault(): void;
}

export interface ShortcutContext {
  store: { getState(): InterfaceStore };
  kind: WindowKind;
  /** True where the app's command key is Control (every host but macOS). */
  commandIsControl: boolean;
  /** The Super key is held (superKey.ts). */
  superHeld?: boolean;
}

const VOLUME_STEP = 0.05;
const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

const DEFAULTS: Record<string, string> = Object.fromEntries(appShortcutTable.map((row) => [row.id, row.defaultCombo]));

const send = (name: string, payload: unknown = null) =>
  void logged(`Failed to send shortcut event ${name}:`, emit(name, payload));

// Their answers and failures mean nothing to the page.
const command = (name: string) => void invoke(name).catch(() => {});

/** Text fields, text areas and every other kind of input keep their keys to themselves. */
function isTypingTarget(target: EventTarget | null): boolean {
  const tag = (target as Element | null)?.tagName;
  return tag === 'INPUT' || tag === 'TEXTAREA';
}

const isBackquote = (e: KeyPress) => e.key === '`' || e.code === 'Backquote';

/** Runs the first shortcut the key press is, in the fixed order of precedence. */
export function handleShortcutKey(event: ShortcutKeyEvent, ctx: ShortcutContext): void {
  if (isTypingTarget(event.target)) return;
  // Read afresh in every step: the mode keys change the store before the later steps run.
  const s = () => ctx.store.getState();
  const isMain = ctx.kind === 'main';
  const is = (id: string) =>
    matchesShortcut(event, id, DEFAULTS[id], s().customShortcuts, ctx.commandIsControl, ctx.superHeld ?? false);
  const commandKey = ctx.commandIsControl ? event.ctrlKey : event.metaKey;
  const done = (action: () => void) => {
    event.preventDefault();
    action();
  };

  if (is('play_pause')) return done(() => send('system-toggle'));
  if (is('next_track') || (commandKey && event.key === 'ArrowRight')) return done(() => send('system-next'));
  if (is('prev_track') || (commandKey && event.key === 'ArrowLeft')) return done(() => send('system-prev'));
  if (is('volume_up'))
    return done(() =>
      isMain
        ? send('system-volume', Math.min(s().volume + VOLUME_STEP, 1))
        : send('system-volume-relative', VOLUME_STEP),
    );
  if (is('volume_down'))
    return done(() =>
      isMain
        ? send('system-volume', Math.max(s().volume - VOLUME_STEP, 0))
        : send('system-volume-relative', -VOLUME_STEP),
    );
  if (is('toggle_playlist')) return done(() => s().setPlaylistOpen(!s().isPlaylistOpen));
  if (is('toggle_compact')) return done(() => s().setCompact(!s().isCompact));
  if (is('toggle_always_on_top')) return done(() => send('system-always-on-top', !s().isAlwaysOnTop));
  if (commandKey && isBackquote(event)) return done(() => command('cycle_windows'));
  if (is('toggle_lyrics') || (isBackquote(event) && !event.metaKey && !event.ctrlKey && !event.altKey))
    return done(() => s().setLyricsOpen(!s().isLyricsOpen));
  if (commandKey && (event.key === ',' || event.code === 'Comma')) return done(() => command('open_settings_window'));
  if (commandKey && (event.key === 'o' || normalisedCode(event.code) === 'o'))
    return done(() => void openFolderAsPlaylist(s().setPlaylist));

  if (!commandKey && (event.key === 'ArrowRight' || event.key === 'ArrowLeft')) {
    const duration = s().currentTrack?.duration;
    if (!duration) return;
    const step = (event.shiftKey ? 30 : 5) * (event.key === 'ArrowRight' ? 1 : -1);
    return done(() =>
      isMain ? void s().seekTo(clamp(s().currentTime + step, 0, duration)) : send('system-seek-relative', step),
    );
  }

  applyModeKey(event, ctx.store, commandKey);

  if (is('toggle_eq_ui')) return done(() => s().setEqOpen(!s().isEqOpen));
  if (is('toggle_eq_enabled')) return done(() => send('system-eq-toggle', !s().isEqEnabled));
  if (is('next_eq_preset')) return done(() => send('system-next-eq'));
  if (is('prev_eq_preset')) return done(() => send('system-prev-eq'));
  if (is('next_theme')) return done(() => s().nextTheme());
  if (is('prev_theme')) return done(() => s().prevTheme());
  if (is('toggle_repeat')) return done(() => send('system-repeat-toggle'));
  if (is('toggle_shuffle')) return done(() => send('system-shuffle-toggle'));
}

/** "1", "2", "3" pick a layout; an app shortcut bound to the same key still acts after it. */
function applyModeKey(event: ShortcutKeyEvent, store: ShortcutContext['store'], commandKey: boolean): void {
  if (commandKey || event.altKey || event.shiftKey) return;
  const mode = ['1', '2', '3'].find((digit) => event.key === digit || normalisedCode(event.code) === digit);
  if (!mode) return;
  event.preventDefault();
  const s = store.getState();
  if (mode === '3') return s.setCompact(true);
  s.setCompact(false);
  s.setPlaylistOpen(mode === '1');
  s.setEqOpen(false);
}
