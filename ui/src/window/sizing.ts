// The shape of the frameless main window: a 32 px title bar, a square artwork as wide as the
// window, a 138 px control bar and, when shown, the playlist below. These rules turn a wish
// ("this width, playlist shown, not compact") into the size and limits the window gets.

export const NARROWEST_WIDTH = 320;
export const WIDEST_WIDTH = 480;
export const TITLE_BAR_HEIGHT = 32;
export const CONTROL_BAR_HEIGHT = 138;
export const COMPACT_HEIGHT = 80;
export const SMALLEST_PLAYLIST_HEIGHT = 100;
export const TALLEST_WITH_PLAYLIST = 8000;
export const SETTLE_MS = 100;
export const HEIGHT_TOLERANCE = 2;

export interface Size {
  width: number;
  height: number;
}

export interface LayoutFlags {
  playlistOpen: boolean;
  compact: boolean;
}

/** Title bar, W × W artwork and control bar, in whole pixels. */
export function baseHeight(width: number): number {
  return Math.floor(TITLE_BAR_HEIGHT + width + CONTROL_BAR_HEIGHT);
}

export function clampWidth(width: number): number {
  return Math.min(WIDEST_WIDTH, Math.max(NARROWEST_WIDTH, width));
}

/** What one size request does to the window: a new size (or none) and the limits. */
export interface WindowLayout {
  size: Size | null;
  min: Size;
  max: Size;
}

/**
 * The layout for a request. `height` is the window's current height when the request comes from
 * a resize, null when it comes from a layout change; `playlistHeight` is the remembered height
 * of the playlist area.
 */
export function layoutFor(
  width: number,
  flags: LayoutFlags,
  height: number | null,
  playlistHeight: number,
): WindowLayout {
  const w = clampWidth(width);
  if (flags.compact) {
    return {
      size: { width: w, height: COMPACT_HEIGHT },
      min: { width: NARROWEST_WIDTH, height: COMPACT_HEIGHT },
      max: { width: WIDEST_WIDTH, height: COMPACT_HEIGHT },
    };
  }
  const base = baseHeight(w);
  if (flags.playlistOpen) {
    const smallest = base + SMALLEST_PLAYLIST_HEIGHT;
    let size: Size | null;
    if (height === null) size = { width: w, height: base + playlistHeight };
    else size = height < smallest ? { width: w, height: smallest } : null;
    return {
      size,
      min: { width: NARROWEST_WIDTH, height: smallest },
      max: { width: WIDEST_WIDTH, height: TALLEST_WITH_PLAYLIST },
    };
  }
  return {
    size: { width: w, height: base },
    min: { width: NARROWEST_WIDTH, height: base },
    max: { width: WIDEST_WIDTH, height: base },
  };
}

/** How the page answers a resize of the main window that it did not ask for. */
export type ResizeReaction =
  | { kind: 'none' }
  /** Make a size request with the window's current height. */
  | { kind: 'request'; height: number }
  /** The user gave the playlist this height; only the limits are set again. */
  | { kind: 'keepPlaylistHeight'; playlistHeight: number; min: Size; max: Size };

export function resizeReaction(size: Size, flags: LayoutFlags): ResizeReaction {
  const { width: w, height: h } = size;
  if (flags.compact) {
    return Math.abs(h - COMPACT_HEIGHT) > HEIGHT_TOLERANCE ? { kind: 'request', height: h } : { kind: 'none' };
  }
  const base = baseHeight(w);
  if (flags.playlistOpen) {
    const smallest = base + SMALLEST_PLAYLIST_HEIGHT;
    if (h < smallest) return { kind: 'request', height: h };
    return {
      kind: 'keepPlaylistHeight',
      playlistHeight: Math.max(SMALLEST_PLAYLIST_HEIGHT, h - base),
      min: { width: NARROWEST_WIDTH, height: smallest },
      max: { width: WIDEST_WIDTH, height: TALLEST_WITH_PLAYLIST },
    };
  }
  return Math.abs(h - base) > HEIGHT_TOLERANCE ? { kind: 'request', height: h } : { kind: 'none' };
}
