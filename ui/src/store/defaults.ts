import type { CustomTheme, InterfaceState } from './types';

export const defaultCustomThemes = (): Record<string, CustomTheme> => ({
  custom1: { primary: '#38bdf8', bg: '#0f172a' },
  custom2: { primary: '#E32400', bg: '#232323', accent: '#FFFFFF', isAdvanced: true },
  custom3: { primary: '#0ea5e9', bg: '#f0f9ff' },
});

export const defaultLyricsSettings = () => ({
  lyricsBlur: 2,
  lyricsOverlayOpacity: 0.3,
  lyricsFontSize: 24,
  lyricsFontFamily: 'Inter',
  lyricsOutlineEnabled: true,
  lyricsOutlineAlpha: 1,
  lyricsOutlineWidth: 1.5,
  lyricsInactiveScale: 0.75,
});

const unityGains = () => Array.from({ length: 10 }, () => 1);

/** A fresh copy of every field's default, so no two stores share a nested value. */
export function defaultState(): InterfaceState {
  return {
    playlist: [],
    currentIndex: -1,
    isPlaying: false,
    volume: 0.7,
    currentTrack: null,
    isEqOpen: false,
    isPlaylistOpen: true,
    playlistHeight: 350,
    currentTime: 0,
    eqGains: unityGains(),
    isEqEnabled: true,
    preampGain: 1,
    isLyricsOpen: false,
    isCompact: false,
    isAlwaysOnTop: false,
    activeTheme: 'dark',
    customPrimaryColor: '#38bdf8',
    customBackgroundColor: '#0f172a',
    customThemes: defaultCustomThemes(),
    ...defaultLyricsSettings(),
    customShortcuts: {},
    globalShortcuts: {},
    activeEqPreset: 'Flat',
    customEqGains: unityGains(),
    isDragging: false,
    dragValid: false,
    dragHoverZone: null,
    repeatMode: 'off',
    isShuffle: false,
    prequeuedIndex: null,
    playbackHistory: [],
    toast: null,
    lastRequestId: 0,
  };
}
