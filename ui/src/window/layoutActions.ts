// The main window's layout: which panels show, the compact player, the playlist's height and
// staying on top. Each setting but the height is announced to the other windows.
import { logged, windowOf } from '../bridge';
import type { ActionContext } from '../store/context';
import { sendSync, syncedSetter } from '../store/sync';
import type { InterfaceState } from '../store/types';

export interface LayoutActions {
  setEqOpen(isEqOpen: boolean): void;
  setPlaylistOpen(isPlaylistOpen: boolean): void;
  setLyricsOpen(isLyricsOpen: boolean): void;
  setCompact(isCompact: boolean): void;
  /** Kept in this window only. */
  setPlaylistHeight(px: number): void;
  setAlwaysOnTop(on: boolean): Promise<void>;
}

export function layoutActions({ set }: ActionContext<InterfaceState>): LayoutActions {
  return {
    setEqOpen: syncedSetter(set, 'isEqOpen'),
    setPlaylistOpen: syncedSetter(set, 'isPlaylistOpen'),
    setLyricsOpen: syncedSetter(set, 'isLyricsOpen'),
    setCompact: syncedSetter(set, 'isCompact'),
    setPlaylistHeight: (playlistHeight) => set({ playlistHeight }),
    async setAlwaysOnTop(on) {
      // No main window (or no window service): the flag is still stored and announced.
      await logged('Failed to set always on top:', windowOf('main').setAlwaysOnTop(on));
      set({ isAlwaysOnTop: on });
      sendSync({ isAlwaysOnTop: on });
    },
  };
}
