// Which half of the main window a dragged pointer is over. The lower zone begins at 0.6 of the
// window's height, close to where the playlist starts; without a playlist there is no lower zone.
import type { DropZone } from './resolveTracks';

export const LOWER_ZONE_START = 0.6;

export interface ZoneLayout {
  isCompact: boolean;
  isPlaylistOpen: boolean;
  /** The window's inner height in logical px as measured when the drag entered; 0 before. */
  height: number;
  /** Physical px per logical px, from the same measurement. */
  scale: number;
  /** The screen's height in logical px. */
  screenHeight: number;
}

/** The zone under a pointer at `physicalY` (physical px from the top of the window's content). */
export function zoneAt(physicalY: number, layout: ZoneLayout): DropZone {
  if (layout.isCompact || !layout.isPlaylistOpen || layout.height <= 0) return 'top';
  const limit = Math.min(layout.height, layout.screenHeight);
  return physicalY / layout.scale > LOWER_ZONE_START * limit ? 'bottom' : 'top';
}
