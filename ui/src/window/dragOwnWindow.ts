// The drag handle of a secondary window's own title bar: a primary press anywhere but on a
// button moves this window.
import type { MouseEvent } from 'react';
import { logged, windowOf } from '../bridge';

export function dragOwnWindow(e: MouseEvent): void {
  if (e.button !== 0 || (e.target as Element).closest('button')) return;
  void logged('Failed to start window drag:', windowOf().startDragging());
}
