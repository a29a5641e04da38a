// Which playlist rows exist in the page: only those in view, plus a few on either side, so a
// list of 10,000 entries costs the page what a list of a screenful does. Every row has the same
// height, so a row's place follows from its position alone.

/** Rows made beyond each edge of the view, so a quick scroll does not show empty space first. */
export const OVERSCAN_ROWS = 8;
/** The height assumed before a row has been measured, and the view's before it has been laid out. */
export const ESTIMATED_ROW_PX = 40;
export const ESTIMATED_VIEW_PX = 800;

export interface RowWindow {
  first: number;
  /** One past the last row made. */
  end: number;
}

export function rowWindow(scrollTop: number, viewHeight: number, rowHeight: number, count: number): RowWindow {
  const height = viewHeight > 0 ? viewHeight : ESTIMATED_VIEW_PX;
  const first = Math.max(0, Math.floor(scrollTop / rowHeight) - OVERSCAN_ROWS);
  const end = Math.min(count, Math.ceil((scrollTop + height) / rowHeight) + OVERSCAN_ROWS);
  return { first, end: Math.max(first, end) };
}

/** The position a row dragged from `from` by `dy` pixels takes: it passes a neighbour at half its height. */
export function dragTarget(from: number, dy: number, rowHeight: number, count: number): number {
  return Math.min(count - 1, Math.max(0, from + Math.round(dy / rowHeight)));
}

/** The list with the entry at `from` moved to `to`, the others keeping their order. */
export function moveEntry<T>(list: readonly T[], from: number, to: number): T[] {
  const moved = list.slice();
  const [entry] = moved.splice(from, 1);
  moved.splice(to, 0, entry);
  return moved;
}
