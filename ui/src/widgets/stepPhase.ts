// The page's stepped animations (the level meter, the status dot, the coverless disc and the sliding
// lyric lines) step on the twentieths of a second of the document's clock, all of them, so that
// the steps of everything that moves fall into the same painted frames. Without compositing every
// painted frame has a fixed cost far above that of its few pixels: the web process renders and
// hands a fresh shared buffer to the program, which wakes to draw it into the window. Stepping on
// one beat, the window paints 20 frames a second while everything moves, not 45.
// A frame that holds several steps is repainted as one box around them (from the title bar down
// to the playing row for the dot and the meter); no filter lies under that box at rest, as the
// equaliser's and the lyrics' blurs are pictures drawn once.

/** The steps' period, in ms. */
export const STEP_MS = 50;

/** The last twentieth of a second of the document's clock, plus `phase` ms; null without a clock. */
function lastBeat(phase: number): number | null {
  const now = document.timeline?.currentTime;
  return typeof now === 'number' ? Math.floor(now / STEP_MS) * STEP_MS + phase : null;
}

/**
 * Sets every animation of `element` and its descendants to step `phase` ms after the twentieths.
 * For the endless ones, each set once as it starts: WebKit keeps some memory for good for every
 * stylesheet animation whose start a script sets.
 */
function setStepPhase(element: Element, phase = 0) {
  const beat = lastBeat(phase);
  if (typeof element.getAnimations !== 'function' || beat === null) return;
  for (const animation of element.getAnimations({ subtree: true })) animation.startTime = beat;
}

/** Plays `animation` from its start, stepping on the twentieths like the others. */
export function startOnBeat(animation: Animation) {
  animation.play();
  const beat = lastBeat(0);
  if (beat !== null) animation.startTime = beat;
}

/**
 * Keeps the animations under `element` on `phase`: when they start (again, as the dot's does when
 * the window gets the focus back) and after the page was hidden, whose pause shifts them.
 */
export function keepStepPhase(element: Element, phase = 0): () => void {
  const apply = () => setStepPhase(element, phase);
  let frame = 0;
  const afterShown = () => {
    cancelAnimationFrame(frame);
    frame = requestAnimationFrame(apply);
  };
  apply();
  element.addEventListener('animationstart', apply);
  document.addEventListener('visibilitychange', afterShown);
  return () => {
    cancelAnimationFrame(frame);
    element.removeEventListener('animationstart', apply);
    document.removeEventListener('visibilitychange', afterShown);
  };
}
