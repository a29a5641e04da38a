// Size requests for the main window run one after another. Each one, and the resize events it
// causes, is followed by a short settle time in which resize-driven requests are dropped, so
// the page never fights the window manager over a size it has just asked for. A resize dropped
// that way may have been the user's last one, and a window manager may refuse a size while the
// user still drags, so once the settle of a resize-driven request (or of any request that missed
// a resize) is over, the window is checked once more. The sizer is busy from the moment a request
// is accepted: a resize-driven request waiting behind another would run with a width read before
// the ones that came meanwhile.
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
   * while another waits, runs or settles; forced ones wait their turn.
   */
  requestWindowSize(width: number, flags: LayoutFlags, height: number | null, forced?: boolean): Promise<void>;
  isBusy(): boolean;
  /** A resize came while busy and was not answered. */
  noteResizeWhileBusy(): void;
}

export function createWindowSizer(
  ops: SizeOperations,
  playlistHeight: () => number,
  wait: (ms: number) => Promise<void> = (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
  checkAgain: () => void = () => {},
): WindowSizer {
  let accepted = 0; // requests accepted and not yet settled
  let missedResize = false;
  let chain: Promise<void> = Promise.resolve();

  async function run(width: number, flags: LayoutFlags, height: number | null, forced: boolean): Promise<void> {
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
    accepted--;
    const missed = missedResize;
    missedResize = false;
    if (missed || !forced) checkAgain();
  }

  return {
    requestWindowSize(width, flags, height, forced = false) {
      if (accepted > 0 && !forced) {
        missedResize = true;
        return Promise.resolve();
      }
      accepted++;
      chain = chain.then(() => run(width, flags, height, forced));
      return chain;
    },
    isBusy: () => accepted > 0,
    noteResizeWhileBusy: () => {
      missedResize = true;
    },
  };
}
