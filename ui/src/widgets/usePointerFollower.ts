// Follows one press of the pointer on the window until it ends. Range controls and window-drag
// handles keep no pointer capture (it stops WebKitGTK's own dragging of a range control), so the
// moves and the release are heard on the window, which sees them wherever the pointer goes.
import { useCallback, useEffect, useRef } from 'react';

export interface PressFollower {
  move?(e: PointerEvent): void;
  end?(): void;
}

/** Returns `follow`: call it on pointer-down with what to do until that press ends. */
export function usePointerFollower(): (follower: PressFollower) => void {
  const stop = useRef<(() => void) | null>(null);

  useEffect(() => () => stop.current?.(), []);

  return useCallback((follower: PressFollower) => {
    stop.current?.();
    const move = (e: PointerEvent) => follower.move?.(e);
    const end = () => {
      stop.current?.();
      follower.end?.();
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', end);
    window.addEventListener('pointercancel', end);
    stop.current = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', end);
      window.removeEventListener('pointercancel', end);
      stop.current = null;
    };
  }, []);
}

/** Returns a pointer-down handler for a range control: `onRelease` runs when that press ends. */
export function useReleaseAnywhere(onRelease: () => void): () => void {
  const latest = useRef(onRelease);
  latest.current = onRelease;
  const follow = usePointerFollower();
  return useCallback(() => follow({ end: () => latest.current() }), [follow]);
}
