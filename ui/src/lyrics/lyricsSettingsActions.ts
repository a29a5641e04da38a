// The lyrics overlay's look as the settings set it; every change is announced to the other windows.
import type { ActionContext } from '../store/context';
import { defaultLyricsSettings } from '../store/defaults';
import { sendSync, syncedSetter } from '../store/sync';
import type { InterfaceState } from '../store/types';

export interface LyricsSettingsActions {
  setLyricsBlur(value: number): void;
  setLyricsOverlayOpacity(value: number): void;
  setLyricsFontSize(value: number): void;
  setLyricsFontFamily(value: string): void;
  setLyricsOutlineEnabled(value: boolean): void;
  setLyricsOutlineAlpha(value: number): void;
  setLyricsOutlineWidth(value: number): void;
  setLyricsInactiveScale(value: number): void;
  resetLyricsSettings(): void;
}

export function lyricsSettingsActions({ set }: ActionContext<InterfaceState>): LyricsSettingsActions {
  return {
    setLyricsBlur: syncedSetter(set, 'lyricsBlur'),
    setLyricsOverlayOpacity: syncedSetter(set, 'lyricsOverlayOpacity'),
    setLyricsFontSize: syncedSetter(set, 'lyricsFontSize'),
    setLyricsFontFamily: syncedSetter(set, 'lyricsFontFamily'),
    setLyricsOutlineEnabled: syncedSetter(set, 'lyricsOutlineEnabled'),
    setLyricsOutlineAlpha: syncedSetter(set, 'lyricsOutlineAlpha'),
    setLyricsOutlineWidth: syncedSetter(set, 'lyricsOutlineWidth'),
    setLyricsInactiveScale: syncedSetter(set, 'lyricsInactiveScale'),
    resetLyricsSettings() {
      const defaults = defaultLyricsSettings();
      set(defaults);
      sendSync(defaults);
    },
  };
}
