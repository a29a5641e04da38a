// A press becomes a window drag only once the pointer has gone more than 5 px from where it was
// pressed: until then a release is a click, and two of them a double-click.

export const DRAG_THRESHOLD_PX = 5;

export interface Point {
  x: number;
  y: number;
}

export const movedPastDragThreshold = (from: Point, to: Point) =>
  Math.abs(to.x - from.x) > DRAG_THRESHOLD_PX || Math.abs(to.y - from.y) > DRAG_THRESHOLD_PX;
