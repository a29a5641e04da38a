// Brings the current row into view shortly after it changes; a quick succession scrolls once.
// The row current when the list appears is left where it is: at start-up the window is still
// growing to its stored height, and a scroll measured in the small list would leave the top
// rows hidden once it has grown. Only the list scrolls: scrollIntoView would also move the
// clipped window view around it. The row need not exist in the page: only the rows in view are
// made, so its place comes from its position.
import { useEffect, useRef, type RefObject } from 'react';

export const SCROLL_DELAY_MS = 100;

/** The list's scroll position that shows the row by the least movement; null when it is already in view. */
export function nearestScrollTop(scrollTop: number, viewHeight: number, rowTop: number, rowHeight: number): number | null {
  if (rowTop < scrollTop) return rowTop;
  if (rowTop + rowHeight > scrollTop + viewHeight) return Math.min(rowTop, rowTop + rowHeight - viewHeight);
  return null;
}

/** Where a row lies in the list's content, by its entry id; null when no row has that id. */
export type RowPlace = (id: string) => { top: number; height: number } | null;

export function useScrollToCurrent(list: RefObject<HTMLElement | null>, currentId: string | null, placeOf: RowPlace): void {
  const seen = useRef(currentId);
  const place = useRef(placeOf);
  place.current = placeOf;
  useEffect(() => {
    if (currentId === seen.current) return;
    seen.current = currentId;
    if (currentId === null) return;
    const timer = setTimeout(() => {
      const view = list.current;
      const row = place.current(currentId);
      if (!view || !row) return;
      const top = nearestScrollTop(view.scrollTop, view.clientHeight, row.top, row.height);
      if (top !== null) view.scrollTo({ top, behavior: 'smooth' });
    }, SCROLL_DELAY_MS);
    return () => clearTimeout(timer);
  }, [list, currentId]);
}
