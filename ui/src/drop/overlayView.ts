// What the drop overlay shows for the drag fields of the store.
import type { DragZone } from '../store/types';
import type { DropZone } from './resolveTracks';

export type OverlayView = { kind: 'invalid' } | { kind: 'zones'; active: DropZone };

/**
 * Nothing without a drag. The invalid panel waits until the pointer has moved over the window
 * (a zone is set) without a positive answer, so a quick "yes" never flashes red first.
 */
export function overlayView(isDragging: boolean, dragValid: boolean, dragHoverZone: DragZone): OverlayView | null {
  if (!isDragging) return null;
  if (!dragValid && dragHoverZone !== null) return { kind: 'invalid' };
  return { kind: 'zones', active: dragHoverZone ?? 'top' };
}
