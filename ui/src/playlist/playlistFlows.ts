// The playlist's four dialog flows. Each runs from a click or a menu event, so none rejects:
// a cancelled dialog does nothing and a failure ends the flow with a console line.
import { dialog, invoke, logged } from '../bridge';
import type { InterfaceStore } from '../app/interfaceStore';
import type { Track } from '../store/types';

export interface StoreAccess {
  getState(): InterfaceStore;
}

const AUDIO_FILTER = { name: 'Audio', extensions: ['mp3', 'flac', 'wav', 'm4a', 'ogg'] };
const PLAYLIST_FILES_FILTER = { name: 'Playlist', extensions: ['m3u', 'pls', 'cue'] };
const M3U_FILTER = { name: 'Playlist', extensions: ['m3u'] };

/** The dialog's answer as a list: none when cancelled. */
const chosenPaths = (answer: string | string[] | null): string[] =>
  answer == null ? [] : Array.isArray(answer) ? answer : [answer];

/** Replaces the playlist with the chosen files; the first one chosen plays, whatever order the scan gives. */
export async function addTracks(store: StoreAccess): Promise<void> {
  await logged('Failed to add tracks:', async () => {
    const paths = chosenPaths(
      await dialog.open({ title: 'Select Music Tracks', multiple: true, filters: [AUDIO_FILTER] }),
    );
    if (paths.length === 0) return;
    const tracks = await invoke<Track[]>('scan_tracks', { paths });
    await store.getState().setPlaylist(tracks, paths[0]);
  });
}

export async function openFolder(store: StoreAccess): Promise<void> {
  await logged('Failed to open folder:', async () => {
    const [path] = chosenPaths(await dialog.open({ title: 'Select Music Folder', directory: true, multiple: false }));
    if (path === undefined) return;
    const tracks = await invoke<Track[]>('scan_directory', { path });
    await store.getState().setPlaylist(tracks);
  });
}

export async function loadPlaylist(store: StoreAccess): Promise<void> {
  await logged('Failed to load playlist', async () => {
    const [path] = chosenPaths(
      await dialog.open({ title: 'Load Playlist', multiple: false, filters: [PLAYLIST_FILES_FILTER] }),
    );
    if (path === undefined) return;
    const tracks = await invoke<Track[]>('load_m3u', { path });
    if (tracks.length > 0) await store.getState().setPlaylist(tracks);
  });
}

/** The chosen path, with ".m3u" added when the name typed has no such extension (in any case). */
export const withM3uExtension = (path: string) => (/\.m3u$/i.test(path) ? path : `${path}.m3u`);

/** Saves the playlist as it stood when the user asked, not as it may have changed behind the dialog. */
export async function savePlaylist(store: StoreAccess): Promise<void> {
  const tracks = store.getState().playlist;
  if (tracks.length === 0) return;
  await logged('Failed to save m3u', async () => {
    const path = await dialog.save({ title: 'Save Playlist', filters: [M3U_FILTER] });
    if (!path) return;
    await invoke('save_m3u', { path: withM3uExtension(path), tracks });
  });
}
