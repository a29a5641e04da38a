// Brings the current row into view shortly after it changes; a quick succession scrolls once.
import { useEffect, type RefObject } from 'react';

export const SCROLL_DELAY_MS = 100;

export function useScrollToCurrent(list: RefObject<HTMLElement | null>, currentId: string | null): void {
  useEffect(() => {
    if (currentId === null) return;
    const timer = setTimeout(() => {
      const rows = list.current?.querySelectorAll<HTMLElement>('[data-entry-id]') ?? [];
      const row = [...rows].find((r) => r.dataset.entryId === currentId);
      row?.scrollIntoView({ behavior: 'smooth', block: 'nearest' });
    }, SCROLL_DELAY_MS);
    return () => clearTimeout(timer);
  }, [list, currentId]);
}
