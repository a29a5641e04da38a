// The reorder drag of a playlist row. A press that then moves at least the click slop vertically
// drags the row: it follows the pointer, and each time it passes half a neighbour the two change
// places and the new order goes at once to `reorderPlaylist`. Pointer moves are followed on the
// window, so the drag goes on when the pointer leaves the row (pointer capture is unreliable in
// the web view).
import { useCallback, useEffect, useRef, useState } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { CLICK_SLOP_PX, type Point } from './rowPress';
import { dragTarget, moveEntry } from './rowWindow';

export interface DraggedRow {
  id: string;
  /** Where the row is drawn, in pixels from the top of the list's content. */
  top: number;
}

interface Press {
  id: string;
  from: number;
  at: number;
  startY: number;
  moving: boolean;
}

export function useRowDrag(rowHeight: number) {
  const [dragged, setDragged] = useState<DraggedRow | null>(null);
  const height = useRef(rowHeight);
  height.current = rowHeight;
  const stop = useRef<(() => void) | null>(null);

  const onPress = useCallback((id: string, index: number, point: Point) => {
    stop.current?.();
    const press: Press = { id, from: index, at: index, startY: point.y, moving: false };
    const move = (e: PointerEvent) => {
      const dy = e.clientY - press.startY;
      if (!press.moving && Math.abs(dy) < CLICK_SLOP_PX) return;
      press.moving = true;
      const { playlist, reorderPlaylist } = useInterfaceStore.getState();
      // The list may have changed meanwhile (an entry removed from a menu): find the row again.
      const at = playlist[press.at]?.id === id ? press.at : playlist.findIndex((e) => e.id === id);
      if (at === -1) return end();
      const to = dragTarget(press.from, dy, height.current, playlist.length);
      if (to !== at) reorderPlaylist(moveEntry(playlist, at, to));
      press.at = to;
      const last = (playlist.length - 1) * height.current;
      setDragged({ id, top: Math.min(last, Math.max(0, press.from * height.current + dy)) });
    };
    const end = () => {
      window.removeEventListener('pointermove', move);
      window.removeEventListener('pointerup', end);
      window.removeEventListener('pointercancel', end);
      stop.current = null;
      setDragged(null);
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', end);
    window.addEventListener('pointercancel', end);
    stop.current = end;
  }, []);

  useEffect(() => () => stop.current?.(), []);
  return { dragged, onPress };
}
