// The page's endless animations step twenty times a second. Two steps that fall in the same frame
// are repainted as one box around both: the title bar's dot and the playing row's meter then
// repaint a strip from the top of the window to the row, through the blurred layers of the
// artwork. Each animation is therefore set on a fixed phase of the document's clock: the meter on
// the twentieths of a second, the dot halfway between them, so neither ever shares a frame with the other.

/** The steps' period, in ms. */
export const STEP_MS = 50;

/** Sets every animation of `element` and its descendants to step `phase` ms after the twentieths. */
export function setStepPhase(element: Element, phase: number) {
  const now = document.timeline?.currentTime;
  if (typeof element.getAnimations !== 'function' || typeof now !== 'number') return;
  for (const animation of element.getAnimations({ subtree: true })) animation.startTime = Math.floor(now / STEP_MS) * STEP_MS + phase;
}

/**
 * Keeps the animations under `element` on `phase`: when they start (again, as the dot's does when
 * the window gets the focus back) and after the page was hidden, whose pause shifts them.
 */
export function keepStepPhase(element: Element, phase: number): () => void {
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
