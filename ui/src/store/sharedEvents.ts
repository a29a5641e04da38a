// The two page events every window hears: other windows' changes and toasts for all windows.
import { listen, type UnlistenFn } from '../bridge';
import type { SharedActions } from './sharedActions';
import type { Toast } from './types';

/** For the root view to call when it mounts; the returned function is its clean-up. */
export async function listenToSharedEvents(store: { getState: () => SharedActions }): Promise<UnlistenFn> {
  const offSync = await listen('sync-settings', ({ payload }) => store.getState().applySyncedSettings(payload));
  const offToast = await listen<Toast>('show-toast', ({ payload }) =>
    store.getState().showToast(payload?.message, payload?.iconType),
  );
  return () => {
    offSync();
    offToast();
  };
}
