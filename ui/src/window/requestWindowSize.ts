// Size requests for the main window run one after another. Each one, and the resize events it
// causes, is followed by a short settle time in which resize-driven requests are dropped, so
// the page never fights the window manager over a size it has just asked for.
import { layoutFor, SETTLE_MS, type LayoutFlags, type Size } from './sizing';

export interface SizeOperations {
  setSize(size: Size): Promise<void>;
  setMinSize(size: Size | null): Promise<void>;
  setMaxSize(size: Size | null): Promise<void>;
}

export interface WindowSizer {
  /**
   * Asks for the layout of `width` and `flags`. `height` is the current height for a
   * resize-driven request, null for a layout change. A request that is not forced is dropped
   * while another runs or settles; forced ones wait their turn.
   */
  requestWindowSize(width: number, flags: LayoutFlags, height: number | null, forced?: boolean): Promise<void>;
  isBusy(): boolean;
}

export function createWindowSizer(
  ops: SizeOperations,
  playlistHeight: () => number,
  wait: (ms: number) => Promise<void> = (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
): WindowSizer {
  let busy = false;
  let chain: Promise<void> = Promise.resolve();

  async function run(width: number, flags: LayoutFlags, height: number | null): Promise<void> {
    busy = true;
    try {
      const layout = layoutFor(width, flags, height, playlistHeight());
      // Old limits could forbid the new size, so they go first.
      await ops.setMinSize(null);
      await ops.setMaxSize(null);
      if (layout.size) await ops.setSize(layout.size);
      await ops.setMinSize(layout.min);
      await ops.setMaxSize(layout.max);
    } catch (error) {
      console.error('Window scaling error:', error);
    }
    await wait(SETTLE_MS);
    busy = false;
  }

  return {
    requestWindowSize(width, flags, height, forced = false) {
      if (busy && !forced) return Promise.resolve();
      chain = chain.then(() => run(width, flags, height));
      return chain;
    },
    isBusy: () => busy,
  };
}
