// A component's event listeners, installed while it is mounted.
import { useEffect } from 'react';
import type { UnlistenFn } from '../bridge';

/** Runs an async listener set-up; the clean-up also covers a set-up still in flight. */
export function useListeners(install: () => Promise<UnlistenFn>, enabled = true): void {
  useEffect(() => {
    if (!enabled) return;
    let unlisten: UnlistenFn | undefined;
    let cancelled = false;
    install().then(
      (off) => (cancelled ? off() : (unlisten = off)),
      (error) => console.error('Failed to install listeners:', error),
    );
    return () => {
      cancelled = true;
      unlisten?.();
    };
  }, [enabled]);
}
