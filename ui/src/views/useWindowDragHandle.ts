// The title bar and the compact bar are handles to move the frameless main window by. The move
// starts only once a primary press has gone past the drag threshold: a move started at the press
// would take the pointer from the page, which then never sees the double-click.
import { useCallback, type PointerEvent } from 'react';
import { startWindowDrag } from '../window/mainWindow';
import { movedPastDragThreshold } from './dragThreshold';
import { usePointerFollower } from '../widgets/usePointerFollower';

/** A pointer-down handler; presses on `controls` (a selector) belong to the controls. */
export function useWindowDragHandle(controls: string): (e: PointerEvent) => void {
  const follow = usePointerFollower();
  return useCallback(
    (e: PointerEvent) => {
      if (e.button !== 0 || (e.target as Element).closest(controls)) return;
      const from = { x: e.screenX, y: e.screenY };
      let started = false;
      follow({
        move(m) {
          if (started || !movedPastDragThreshold(from, { x: m.screenX, y: m.screenY })) return;
          started = true;
          startWindowDrag();
        },
      });
    },
    [controls, follow],
  );
}
