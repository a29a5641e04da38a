// Keeps the desktop's system-wide shortcuts in step with `globalShortcuts`: a run shortly after
// start and after each change, so a burst of changes costs one run.
import type { StoreApi } from 'zustand';
import type { InterfaceStore } from '../app/interfaceStore';

const SETTLE_MS = 300;

/** Starts following the store; the returned function stops it and cancels a pending run. */
export function followGlobalShortcuts(store: StoreApi<InterfaceStore>, run: () => Promise<void>): () => void {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const schedule = () => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      timer = undefined;
      void run();
    }, SETTLE_MS);
  };
  schedule();
  const unsubscribe = store.subscribe((state, previous) => {
    if (state.globalShortcuts !== previous.globalShortcuts) schedule();
  });
  return () => {
    unsubscribe();
    clearTimeout(timer);
  };
}
