// The main window's operations as the sizing rules and the title bar use them.
import { windowOf } from '../bridge';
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
  main()
    .startDragging()
    .catch((error) => console.error('Failed to start window drag:', error));
}

export function minimizeWindow(): void {
  main()
    .minimize()
    .catch((error) => console.error('Failed to minimize window:', error));
}

export function closeWindow(): void {
  main()
    .close()
    .catch((error) => console.error('Failed to close window:', error));
}
