// The open-folder key: a folder chosen in the native dialog becomes the playlist.
import { dialog, invoke } from '../bridge';
import type { Track } from '../store/types';

/** A cancelled dialog, a failed scan or an empty folder leave the playlist as it was. */
export async function openFolderAsPlaylist(setPlaylist: (tracks: Track[]) => Promise<void>): Promise<void> {
  const path = await dialog.open({ directory: true, multiple: false }).catch(() => null);
  if (typeof path !== 'string') return;
  const tracks = await invoke<Track[]>('scan_directory', { path }).catch(() => null);
  if (Array.isArray(tracks) && tracks.length > 0) await setPlaylist(tracks);
}
