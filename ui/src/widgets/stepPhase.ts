// The page's stepped animations (the level meter, the status dot, the coverless disc and the sliding
// lyric lines) step on the twentieths of a second of the document's clock, all of them, so that
// the steps of everything that moves fall into the same painted frames. Without compositing every
// painted frame has a fixed cost far above that of its few pixels: the web process renders and
// hands a fresh shared buffer to the program, which wakes to draw it into the window. Stepping on
// one beat, the window paints 20 frames a second while everything moves, not 45.
// A frame that holds several steps is repainted as one box around them (from the title bar down
// to the playing row for the dot and the meter); no filter lies under that box at rest, as the
// equaliser's and the lyrics' blurs are pictures drawn once.

import { useLayoutEffect, useRef, type RefObject } from 'react';

/** The steps' period, in ms. */
export const STEP_MS = 50;

/** The last twentieth of a second of the document's clock; null without a clock. */
function lastBeat(): number | null {
  const now = document.timeline?.currentTime;
  return typeof now === 'number' ? Math.floor(now / STEP_MS) * STEP_MS : null;
}

/** Plays `animation` from its start, stepping on the twentieths like the others. */
export function startOnBeat(animation: Animation) {
  animation.play();
  const beat = lastBeat();
  if (beat !== null) animation.startTime = beat;
}

/** One endless stepped movement: its keyframes (each stretch with its own `steps()` easing) and its period. */
export interface SteppedMotion {
  keyframes: Keyframe[];
  duration: number;
}

/**
 * Runs `motion` on the element `ref` points at while `running`, stepping on the beat. The animation is
 * made once for the element and kept: started again on the beat whenever `running` turns true (and
 * after the page was hidden, which pauses it), cancelled when it turns false, which leaves no
 * animation at all, not even a paused one. A stylesheet animation started anew with its start set by
 * script, or a new animation for every start, would each leave WebKit holding memory for good: some
 * KiB for every pause and play.
 */
export function useSteppedMotion(ref: RefObject<Element | null>, motion: SteppedMotion, running: boolean) {
  const kept = useRef<Animation | null>(null);
  useLayoutEffect(() => {
    const element = ref.current;
    if (!running || !element || typeof element.animate !== 'function') return;
    const animation = (kept.current ??= element.animate(motion.keyframes, {
      duration: motion.duration,
      iterations: Infinity,
    }));
    startOnBeat(animation);
    const follow = () => (document.visibilityState === 'hidden' ? animation.pause() : startOnBeat(animation));
    document.addEventListener('visibilitychange', follow);
    return () => {
      document.removeEventListener('visibilitychange', follow);
      animation.cancel();
    };
  }, [ref, motion, running]);
}
