// Whether the cover is still easing to the scale of the last play or pause. The blurred pictures
// over it are drawn at once at the new scale; while the cover eases, the layers show a filtered
// copy that eases with it instead.
import { useLayoutEffect, useState, type RefObject } from 'react';

/**
 * True from the render in which `isPlaying` changes until the transitions that change started on
 * `cover` have finished; at once false when nothing eases (no cover, the disc). A play or pause
 * pressed again before then waits for the transitions of the newer change: the older ones, cancelled
 * by it, end nothing.
 */
export function useScaleEasing(cover: RefObject<HTMLElement | null>, isPlaying: boolean): boolean {
  const [change, setChange] = useState({ isPlaying, easing: false });
  if (change.isPlaying !== isPlaying) setChange({ isPlaying, easing: true });

  // In the commit, before the page restyles the cover: the newer change's clean-up always comes
  // before the cancellation of the older transitions reaches their promises.
  useLayoutEffect(() => {
    if (!change.easing) return;
    let current = true;
    const settle = () => {
      if (current) setChange((old) => ({ ...old, easing: false }));
    };
    // Asking for the animations applies the new style first, so the change's transitions are there.
    const transitions = cover.current?.getAnimations?.() ?? [];
    // Nothing eases: settled before the page paints a copy.
    if (transitions.length === 0) return settle();
    void Promise.all(transitions.map((transition) => transition.finished)).then(settle, settle);
    return () => {
      current = false;
    };
  }, [change, cover]);

  return change.easing;
}
