// The artwork panel is both a handle to drag the window by and a button that shows the lyrics.
// A press becomes a drag once the pointer has moved more than 5 px; otherwise its release is a
// click, unless it is the tail of a native menu's click or follows the last toggle too closely.

import { movedPastDragThreshold, type Point } from './dragThreshold';

export const TOGGLE_INTERVAL_MS = 400;

export interface ArtworkGestureDeps {
  startDrag(): void;
  toggleLyrics(): void;
  recentlyClosedMenu(): boolean;
  now(): number;
}

export interface ArtworkGesture {
  press(button: number, at: Point, eqOpen: boolean): void;
  move(at: Point, overButton: boolean): void;
  release(button: number, eqOpen: boolean, hasTrack: boolean): void;
}

export function createArtworkGesture(deps: ArtworkGestureDeps): ArtworkGesture {
  let pressedAt: Point | null = null;
  let lastToggleAt = 0;

  return {
    press(button, at, eqOpen) {
      pressedAt = button === 0 && !eqOpen ? at : null;
    },
    move(at, overButton) {
      if (!pressedAt) return;
      if (movedPastDragThreshold(pressedAt, at)) {
        pressedAt = null;
        if (!overButton) deps.startDrag();
      }
    },
    release(button, eqOpen, hasTrack) {
      if (button !== 0) return;
      const wasPressed = pressedAt !== null;
      pressedAt = null;
      if (!wasPressed || eqOpen || !hasTrack) return;
      const t = deps.now();
      if (deps.recentlyClosedMenu() || t - lastToggleAt < TOGGLE_INTERVAL_MS) return;
      lastToggleAt = t;
      deps.toggleLyrics();
    },
  };
}
