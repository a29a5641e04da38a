// The drop overlay's feedback while files are dragged over the window; kept in this window only.
import type { ActionContext } from '../store/context';
import type { DragZone, InterfaceState } from '../store/types';

export interface DragActions {
  setDragState(isDragging: boolean, valid?: boolean, zone?: DragZone): void;
}

export function dragActions({ set }: ActionContext<InterfaceState>): DragActions {
  return {
    setDragState: (isDragging, valid = false, zone = null) =>
      set({ isDragging, dragValid: valid, dragHoverZone: zone }),
  };
}
