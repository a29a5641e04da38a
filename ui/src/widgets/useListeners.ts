// A component's event listeners, installed while it is mounted.
import { useEffect } from 'react';
import { FAILED, logged, type UnlistenFn } from '../bridge';

/** Runs an async listener set-up; the clean-up also covers a set-up still in flight. */
export function useListeners(install: () => Promise<UnlistenFn>, enabled = true): void {
  useEffect(() => {
    if (!enabled) return;
    let unlisten: UnlistenFn | undefined;
    let cancelled = false;
    void logged('Failed to install listeners:', install()).then((off) => {
      if (off === FAILED) return;
      if (cancelled) off();
      else unlisten = off;
    });
    return () => {
      cancelled = true;
      unlisten?.();
    };
  }, [enabled]);
}
