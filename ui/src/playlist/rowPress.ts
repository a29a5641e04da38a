// What a press on a playlist row means: which row is current, a click against a drag, and
// what playing an entry does.
import type { PlaylistEntry } from '../store/types';
import type { StoreAccess } from './playlistFlows';

/** Movement below this many pixels on both axes between press and release is still a click. */
export const CLICK_SLOP_PX = 4;

export interface Point {
  x: number;
  y: number;
}

/**
 * The position alone is not enough: while a new entry's metadata is being fetched the index
 * has moved on but the shown track has not, and only the row of the shown track is marked.
 */
export function isCurrentRow(
  entry: PlaylistEntry,
  index: number,
  currentIndex: number,
  currentTrack: PlaylistEntry | null,
): boolean {
  return index === currentIndex && (currentTrack === null || currentTrack.id === entry.id);
}

export function isClick(press: Point, release: Point): boolean {
  return Math.abs(release.x - press.x) < CLICK_SLOP_PX && Math.abs(release.y - press.y) < CLICK_SLOP_PX;
}

/** The current entry resumes (a playing one is left alone); another becomes current, playing only if the player is. */
export async function playEntry(store: StoreAccess, index: number): Promise<void> {
  const { currentIndex, isPlaying, setPlaying, setCurrentTrack } = store.getState();
  if (index === currentIndex) {
    if (!isPlaying) await setPlaying(true);
    return;
  }
  await setCurrentTrack(index);
}
