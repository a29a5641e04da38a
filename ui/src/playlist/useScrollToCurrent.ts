// Brings the current row into view shortly after it changes or the list appears; a quick
// succession scrolls once. The list appears while the window is still growing to fit it, and a
// scroll measured in the small list would leave the top rows hidden once it has grown, so the
// scroll waits until the list's size has been still for the delay. Only the list scrolls:
// scrollIntoView would also move the clipped window view around it. The row need not exist in
// the page: only the rows in view are made, so its place comes from its position.
import { useEffect, useRef, type RefObject } from 'react';

export const SCROLL_DELAY_MS = 100;

/** The list's scroll position that shows the row by the least movement; null when it is already in view. */
export function nearestScrollTop(
  scrollTop: number,
  viewHeight: number,
  rowTop: number,
  rowHeight: number,
): number | null {
  if (rowTop < scrollTop) return rowTop;
  if (rowTop + rowHeight > scrollTop + viewHeight) return Math.min(rowTop, rowTop + rowHeight - viewHeight);
  return null;
}

/** Where a row lies in the list's content, by its entry id; null when no row has that id. */
export type RowPlace = (id: string) => { top: number; height: number } | null;

export function useScrollToCurrent(
  list: RefObject<HTMLElement | null>,
  currentId: string | null,
  placeOf: RowPlace,
): void {
  const place = useRef(placeOf);
  place.current = placeOf;
  useEffect(() => {
    const view = list.current;
    if (currentId === null || !view) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const resizes = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(() => schedule());
    function schedule() {
      clearTimeout(timer);
      timer = setTimeout(() => {
        resizes?.disconnect();
        const row = place.current(currentId!);
        if (!row) return;
        const top = nearestScrollTop(view!.scrollTop, view!.clientHeight, row.top, row.height);
        if (top !== null) view!.scrollTo({ top, behavior: 'smooth' });
      }, SCROLL_DELAY_MS);
    }
    schedule();
    resizes?.observe(view);
    return () => {
      clearTimeout(timer);
      resizes?.disconnect();
    };
  }, [list, currentId]);
}
