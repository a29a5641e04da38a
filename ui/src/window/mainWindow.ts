// The main window's operations as the sizing rules and the title bar use them.
import { logged, windowOf } from '../bridge';
import type { SizeOperations } from './requestWindowSize';
import type { Size } from './sizing';

const main = () => windowOf('main');

/** The window's inner size in logical px: the shell reports physical px and its scale factor. */
export async function logicalInnerSize(): Promise<Size> {
  const w = main();
  const [physical, scale] = await Promise.all([w.innerSize(), w.scaleFactor()]);
  const factor = scale > 0 ? scale : 1;
  return { width: physical.width / factor, height: physical.height / factor };
}

export const mainWindowSizeOperations: SizeOperations = {
  setSize: (size) => main().setSize(size),
  setMinSize: (size) => main().setMinSize(size),
  setMaxSize: (size) => main().setMaxSize(size),
};

/** Window drag, minimise and close for the title bar and the players; failures are logged. */
export function startWindowDrag(): void {
  void logged('Failed to start window drag:', main().startDragging());
}

export function minimizeWindow(): void {
  void logged('Failed to minimize window:', main().minimize());
}

export function closeWindow(): void {
  void logged('Failed to close window:', main().close());
}
