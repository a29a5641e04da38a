// The shortcuts the player knows, in the order the Shortcuts settings page lists them.

export interface AppShortcut {
  id: string;
  label: string;
  /** Combo text used while the user has not rebound it. */
  defaultCombo: string;
}

/** The app shortcuts the user can rebind; their bindings live in `customShortcuts`. */
export const appShortcutTable: readonly AppShortcut[] = [
  { id: 'play_pause', label: 'Play / Pause', defaultCombo: 'Space' },
  { id: 'next_track', label: 'Next Track', defaultCombo: ']' },
  { id: 'prev_track', label: 'Previous Track', defaultCombo: '[' },
  { id: 'volume_up', label: 'Volume Up', defaultCombo: 'ArrowUp' },
  { id: 'volume_down', label: 'Volume Down', defaultCombo: 'ArrowDown' },
  { id: 'toggle_playlist', label: 'Toggle Playlist', defaultCombo: 'P' },
  { id: 'toggle_compact', label: 'Toggle Compact Mode', defaultCombo: 'C' },
  { id: 'toggle_lyrics', label: 'Toggle Lyrics', defaultCombo: 'L' },
  { id: 'toggle_always_on_top', label: 'Toggle Always on Top', defaultCombo: 'Cmd+T' },
  { id: 'toggle_repeat', label: 'Toggle Repeat Mode', defaultCombo: 'R' },
  { id: 'toggle_shuffle', label: 'Toggle Shuffle', defaultCombo: 'S' },
  { id: 'toggle_eq_ui', label: 'Toggle Equalizer UI', defaultCombo: 'E' },
  { id: 'toggle_eq_enabled', label: 'Toggle Equalizer On/Off', defaultCombo: 'Shift+E' },
  { id: 'next_eq_preset', label: 'Next EQ Preset', defaultCombo: 'Shift+]' },
  { id: 'prev_eq_preset', label: 'Previous EQ Preset', defaultCombo: 'Shift+[' },
  { id: 'next_theme', label: 'Next Theme', defaultCombo: 'Cmd+Shift+]' },
  { id: 'prev_theme', label: 'Previous Theme', defaultCombo: 'Cmd+Shift+[' },
];

/** What a press of a system-wide shortcut does: an event to every window, or a command. */
export type GlobalShortcutAction = { emit: string } | { invoke: string };

export interface GlobalShortcut {
  id: string;
  label: string;
  action: GlobalShortcutAction;
}

/** The system-wide shortcuts; none is bound until the user records one. */
export const globalShortcutTable: readonly GlobalShortcut[] = [
  { id: 'g_play_pause', label: 'Global Play / Pause', action: { emit: 'system-toggle' } },
  { id: 'g_next_track', label: 'Global Next Track', action: { emit: 'system-next' } },
  { id: 'g_prev_track', label: 'Global Previous Track', action: { emit: 'system-prev' } },
  { id: 'g_show_hide', label: 'Show / Hide Calyphon', action: { invoke: 'toggle_app_focus' } },
];

export interface FixedShortcut {
  label: string;
  /** Shown as it stands, through the display form; not a combo the matcher reads. */
  keyText: string;
}

/** Keys that cannot be rebound, listed read-only. Command with backquote is handled but not listed. */
export const fixedShortcutTable: readonly FixedShortcut[] = [
  { label: 'Open Settings', keyText: 'Cmd+,' },
  { label: 'Open Files/Folder', keyText: 'Cmd+O' },
  { label: 'Toggle Lyrics (Alias)', keyText: '`' },
  { label: 'Mode: Normal (Playlist Open)', keyText: '1' },
  { label: 'Mode: Normal (Playlist Closed)', keyText: '2' },
  { label: 'Mode: Compact', keyText: '3' },
  { label: 'Next Track (Alias)', keyText: 'Cmd+→' },
  { label: 'Previous Track (Alias)', keyText: 'Cmd+←' },
  { label: 'Seek Forward (5s / 30s with Shift)', keyText: '→ / Shift+→' },
  { label: 'Seek Backward (5s / 30s with Shift)', keyText: '← / Shift+←' },
];
