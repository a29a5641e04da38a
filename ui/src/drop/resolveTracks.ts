// Turns paths from outside (the desktop, a drop) into tracks through the media library. A
// rejected command is simply no result: the caller then leaves the playlist as it was.
import { invoke } from '../bridge';
import type { Track } from '../store/types';

export type DropZone = 'top' | 'bottom';

/** Tracks to load, and the path to make current when one file stood for its folder. */
export interface Resolved {
  tracks: Track[];
  selectPath?: string;
}

const PLAYLIST_EXTENSIONS = ['.m3u', '.pls', '.cue'];

export function isPlaylistFile(path: string): boolean {
  const lower = path.toLowerCase();
  return PLAYLIST_EXTENSIONS.some((ext) => lower.endsWith(ext));
}

const REJECTED = Symbol('rejected');

async function attempt(cmd: string, args: Record<string, unknown>): Promise<unknown> {
  try {
    return await invoke(cmd, args);
  } catch {
    return REJECTED;
  }
}

// A rejection, an empty list and anything that is no list all mean: nothing to load.
function resolved(value: unknown, selectPath?: string): Resolved | null {
  if (!Array.isArray(value) || value.length === 0) return null;
  const tracks = value as Track[];
  return selectPath === undefined ? { tracks } : { tracks, selectPath };
}

/** A folder gives its tracks; anything else stands for its folder, with itself selected. */
async function folderOrParent(path: string): Promise<Resolved | null> {
  const folder = await attempt('scan_directory', { path });
  if (folder !== REJECTED) return resolved(folder);
  const parent = await attempt('get_parent_dir', { path });
  if (typeof parent !== 'string' || parent === '') return null;
  return resolved(await attempt('scan_directory', { path: parent }), path);
}

const scanTracks = async (paths: string[]) => resolved(await attempt('scan_tracks', { paths }));

const loadPlaylistFile = async (path: string) => resolved(await attempt('load_m3u', { path }));

/** Files opened from the desktop, and drops on the upper zone: what replaces the playlist. */
export async function resolveToOpen(paths: string[]): Promise<Resolved | null> {
  if (paths.length === 0) return null;
  if (paths.length > 1) return scanTracks(paths);
  const [path] = paths;
  return isPlaylistFile(path) ? loadPlaylistFile(path) : folderOrParent(path);
}

/** A drop: the upper zone opens like the desktop does, the lower one takes the paths as they are. */
export async function resolveDrop(paths: string[], zone: DropZone): Promise<Resolved | null> {
  if (zone === 'top') return resolveToOpen(paths);
  if (paths.length === 1 && isPlaylistFile(paths[0])) return loadPlaylistFile(paths[0]);
  return scanTracks(paths);
}
