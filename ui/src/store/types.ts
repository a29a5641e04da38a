// The shapes the page's state store holds. `Track` is the media library's record as it
// arrives over the bridge; a playlist entry adds the page's own `id`.

export interface Track {
  path: string;
  name: string;
  artist?: string | null;
  album?: string | null;
  duration?: number | null;
  cover?: string | null;
  lyrics?: string | null;
  startTime?: number | null;
  endTime?: number | null;
}

/** A track in the playlist. Two entries may share a path (CUE sheets); `id` tells them apart. */
export interface PlaylistEntry extends Track {
  id: string;
}

export type RepeatMode = 'off' | 'all' | 'one';
export type DragZone = 'top' | 'bottom' | null;

export interface CustomTheme {
  primary: string;
  bg: string;
  card?: string;
  border?: string;
  foreground?: string;
  accent?: string;
  isAdvanced?: boolean;
}

export interface Toast {
  message: string;
  iconType?: string;
}

/** The store's fields, in declaration order. */
export interface InterfaceState {
  playlist: PlaylistEntry[];
  currentIndex: number;
  isPlaying: boolean;
  volume: number;
  currentTrack: PlaylistEntry | null;
  isEqOpen: boolean;
  isPlaylistOpen: boolean;
  playlistHeight: number;
  currentTime: number;
  eqGains: number[];
  isEqEnabled: boolean;
  preampGain: number;
  isLyricsOpen: boolean;
  isCompact: boolean;
  isAlwaysOnTop: boolean;
  activeTheme: string;
  customPrimaryColor: string;
  customBackgroundColor: string;
  customThemes: Record<string, CustomTheme>;
  lyricsBlur: number;
  lyricsOverlayOpacity: number;
  lyricsFontSize: number;
  lyricsFontFamily: string;
  lyricsOutlineEnabled: boolean;
  lyricsOutlineAlpha: number;
  lyricsOutlineWidth: number;
  lyricsInactiveScale: number;
  customShortcuts: Record<string, string>;
  globalShortcuts: Record<string, string | null>;
  activeEqPreset: string;
  customEqGains: number[];
  isDragging: boolean;
  dragValid: boolean;
  dragHoverZone: DragZone;
  repeatMode: RepeatMode;
  isShuffle: boolean;
  prequeuedIndex: number | null;
  playbackHistory: number[];
  toast: Toast | null;
  lastRequestId: number;
}

/** The engine's status record; the page reads only these two keys. */
export interface PlaybackStatus {
  is_paused: boolean;
  is_empty: boolean;
  [key: string]: unknown;
}

export interface InterfaceActions {
  // Layout and display settings; each is sent to the other windows under its field's name.
  setEqOpen(isEqOpen: boolean): void;
  setPlaylistOpen(isPlaylistOpen: boolean): void;
  setLyricsOpen(isLyricsOpen: boolean): void;
  setCompact(isCompact: boolean): void;
  setRepeatMode(repeatMode: RepeatMode): void;
  setShuffle(isShuffle: boolean): void;
  setLyricsBlur(value: number): void;
  setLyricsOverlayOpacity(value: number): void;
  setLyricsFontSize(value: number): void;
  setLyricsFontFamily(value: string): void;
  setLyricsOutlineEnabled(value: boolean): void;
  setLyricsOutlineAlpha(value: number): void;
  setLyricsOutlineWidth(value: number): void;
  setLyricsInactiveScale(value: number): void;
  resetLyricsSettings(): void;
  // Kept in this window only.
  setPlaylistHeight(px: number): void;
  setCurrentTime(seconds: number): void;
  setDragState(isDragging: boolean, valid?: boolean, zone?: DragZone): void;
  // Themes.
  setActiveTheme(id: string): void;
  nextTheme(): void;
  prevTheme(): void;
  setCustomPrimaryColor(color: string): void;
  setCustomBackgroundColor(color: string): void;
  setShowAdvancedTheme(on: boolean): void;
  setCustomThemeProperty(key: keyof CustomTheme, value: CustomTheme[keyof CustomTheme]): void;
  resetCustomThemes(): void;
  // Shortcuts.
  setCustomShortcut(id: string, combo: string): void;
  setGlobalShortcut(id: string, combo: string | null): void;
  resetAppShortcuts(): void;
  // Toasts: `showToast` in this window, `triggerToast` in every window.
  showToast(message: string, iconType?: string): void;
  triggerToast(message: string, iconType?: string): void;
  /** Copies the fields another window announced in "sync-settings". */
  applySyncedSettings(payload: unknown): void;
  // Equaliser.
  setEqPreset(name: string): Promise<void>;
  nextEqPreset(): Promise<void>;
  prevEqPreset(): Promise<void>;
  updateEqGain(band: number, gain: number): Promise<void>;
  setPreampGain(gain: number): Promise<void>;
  setEqEnabled(enabled: boolean): Promise<void>;
  resetEq(): Promise<void>;
  // Main window.
  setAlwaysOnTop(on: boolean): Promise<void>;
  // Playback queue.
  setPlaylist(tracks: Track[], selectPath?: string): Promise<void>;
  setCurrentTrack(index: number, fromHistory?: boolean): Promise<void>;
  setPlaying(play: boolean): Promise<void>;
  /** Answers whether the engine took the volume; a refused one changes nothing. */
  setVolume(volume: number): Promise<boolean>;
  seekTo(seconds: number): Promise<void>;
  nextTrack(): Promise<void>;
  prevTrack(): Promise<void>;
  syncWithBackend(): Promise<void>;
  removeTrack(index: number): Promise<void>;
  playNext(index: number): void;
  reorderPlaylist(entries: PlaylistEntry[]): void;
  appendPlaylist(tracks: Track[]): void;
  clearPlaylist(): void;
  updateTrackMetadata(track: Track): void;
  // The engine's two end-of-track events, answered in the main window.
  handleTrackEndingSoon(): Promise<void>;
  handleTrackFinished(): Promise<void>;
}

export type InterfaceStore = InterfaceState & InterfaceActions;
