// Brings the current row into view shortly after it changes or the list appears; a quick
// succession scrolls once. The list appears while the window is still growing to fit it, and a
// scroll measured in the small list would leave the top rows hidden once it has grown, so the
// scroll waits until the list's size has been still for the delay. Only the list scrolls:
// scrollIntoView would also move the clipped window view around it.
import { useEffect, type RefObject } from 'react';

export const SCROLL_DELAY_MS = 100;

/** The list's scroll position that shows the row by the least movement; null when it is already in view. */
export function nearestScrollTop(scrollTop: number, viewHeight: number, rowTop: number, rowHeight: number): number | null {
  if (rowTop < scrollTop) return rowTop;
  if (rowTop + rowHeight > scrollTop + viewHeight) return Math.min(rowTop, rowTop + rowHeight - viewHeight);
  return null;
}

function scrollToRow(view: HTMLElement, id: string): void {
  const row = [...view.querySelectorAll<HTMLElement>('[data-entry-id]')].find((r) => r.dataset.entryId === id);
  if (!row) return;
  const rowTop = row.getBoundingClientRect().top - view.getBoundingClientRect().top + view.scrollTop;
  const top = nearestScrollTop(view.scrollTop, view.clientHeight, rowTop, row.offsetHeight);
  if (top !== null) view.scrollTo({ top, behavior: 'smooth' });
}

export function useScrollToCurrent(list: RefObject<HTMLElement | null>, currentId: string | null): void {
  useEffect(() => {
    const view = list.current;
    if (currentId === null || !view) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const resizes = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(() => schedule());
    function schedule() {
      clearTimeout(timer);
      timer = setTimeout(() => {
        resizes?.disconnect();
        scrollToRow(view!, currentId!);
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
