// The shapes the page's state store holds: the fields of the record every window shares (each
// feature's actions are declared with the feature). `Track` is the media library's record as it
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
