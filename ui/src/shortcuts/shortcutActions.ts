// The user's shortcut choices: the in-window ones are announced under "shortcuts".
import type { ActionContext } from '../store/context';
import { sendSync } from '../store/sync';
import type { InterfaceState } from '../store/types';

export interface ShortcutActions {
  setCustomShortcut(id: string, combo: string): void;
  setGlobalShortcut(id: string, combo: string | null): void;
  resetAppShortcuts(): void;
}

export function shortcutActions({ set, get }: ActionContext<InterfaceState>): ShortcutActions {
  return {
    setCustomShortcut(id, combo) {
      const current = get().customShortcuts;
      if (current[id] === combo) return;
      const customShortcuts = { ...current, [id]: combo };
      set({ customShortcuts });
      sendSync({ shortcuts: customShortcuts });
    },
    setGlobalShortcut(id, combo) {
      const globalShortcuts = { ...get().globalShortcuts, [id]: combo };
      set({ globalShortcuts });
      sendSync({ globalShortcuts });
    },
    resetAppShortcuts() {
      if (Object.keys(get().customShortcuts).length === 0) return;
      set({ customShortcuts: {} });
      sendSync({ shortcuts: {} });
    },
  };
}
