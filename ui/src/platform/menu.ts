// Native context menus. A click that closes a native menu can reach the page as a click on
// whatever lay under it, so views that act on clicks ask `recentlyClosedMenu` first.
import { invoke } from '../bridge';

export type MenuCommand = 'show_context_menu' | 'show_track_context_menu' | 'show_playlist_context_menu';

/** How long after a menu returns a click is taken as the menu's own. */
export const MENU_CLICK_GUARD_MS = 150;

let lastMenuReturnedAt = 0;

/** Shows a native menu and returns once it has closed. Never rejects: failures are logged. */
export async function invokeMenuCommand(command: MenuCommand, args: Record<string, unknown> = {}): Promise<void> {
  try {
    await invoke(command, args);
    lastMenuReturnedAt = Date.now();
  } catch (error) {
    console.error('Menu error:', error);
  }
}

export function recentlyClosedMenu(): boolean {
  return Date.now() - lastMenuReturnedAt < MENU_CLICK_GUARD_MS;
}
