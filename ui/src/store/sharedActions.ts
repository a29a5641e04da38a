// The store's own actions, which every window has: toasts, and taking in the changes the other
// windows announce.
import { emit } from '../bridge';
import type { ActionContext } from './context';
import { syncedUpdate } from './sync';
import type { InterfaceState } from './types';

export const TOAST_MS = 3000;

export interface SharedActions {
  // Toasts: `showToast` in this window, `triggerToast` in every window.
  showToast(message: string, iconType?: string): void;
  triggerToast(message: string, iconType?: string): void;
  /** Copies the fields another window announced in "sync-settings". */
  applySyncedSettings(payload: unknown): void;
}

export function sharedActions({ set, get }: ActionContext<InterfaceState>): SharedActions {
  return {
    showToast(message, iconType) {
      set({ toast: iconType === undefined ? { message } : { message, iconType } });
      // The timer clears whatever toast then shows with the same text, so repeating a message
      // does not extend its time.
      setTimeout(() => {
        if (get().toast?.message === message) set({ toast: null });
      }, TOAST_MS);
    },
    triggerToast(message, iconType) {
      emit('show-toast', iconType === undefined ? { message } : { message, iconType }).catch(() => {});
    },
    applySyncedSettings(payload) {
      const update = syncedUpdate(payload);
      if (Object.keys(update).length > 0) set(update);
    },
  };
}
