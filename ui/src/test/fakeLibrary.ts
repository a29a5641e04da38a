// The media library's file commands over a small made-up file tree, answered through the fake
// bridge, for the tests of opening and dropping files.
import { BridgeError, type FakeBridge } from '../bridge/fake';
import type { Track } from '../store/types';

export interface FakeTree {
  /** Folder path to the names of the audio files in it, in the order a scan gives them. */
  folders: Record<string, string[]>;
  /** Playlist file path to the paths of its entries. */
  playlists?: Record<string, string[]>;
}

const AUDIO = /\.(mp3|flac|m4a|ogg|wav)$/i;

export const fileTrack = (path: string): Track => ({
  path,
  name: path.slice(path.lastIndexOf('/') + 1),
  artist: null,
  album: null,
  duration: 180,
  cover: null,
  lyrics: null,
  startTime: null,
  endTime: null,
});

const parentOf = (path: string) => path.slice(0, path.lastIndexOf('/')) || '/';

export function installFakeLibrary(bridge: FakeBridge, tree: FakeTree): void {
  const folderTracks = (folder: string) => (tree.folders[folder] ?? []).map((name) => fileTrack(`${folder}/${name}`));
  const isAudioFile = (path: string) =>
    AUDIO.test(path) && (tree.folders[parentOf(path)] ?? []).includes(path.slice(parentOf(path).length + 1));
  const tracksOfPath = (path: string) =>
    path in tree.folders ? folderTracks(path) : isAudioFile(path) ? [fileTrack(path)] : [];

  bridge.answer('scan_directory', ({ path }: Record<string, unknown>) => {
    if (!(String(path) in tree.folders)) throw new BridgeError('Not directory');
    return folderTracks(String(path));
  });
  bridge.answer('get_parent_dir', ({ path }: Record<string, unknown>) => parentOf(String(path)));
  bridge.answer('scan_tracks', ({ paths }: Record<string, unknown>) => (paths as string[]).flatMap(tracksOfPath));
  bridge.answer('load_m3u', ({ path }: Record<string, unknown>) => {
    const list = tree.playlists?.[String(path)];
    if (!list) throw new BridgeError('File not found');
    return list.map(fileTrack);
  });
  bridge.answer('check_playable_media', ({ paths }: Record<string, unknown>) =>
    (paths as string[]).some((p) => tracksOfPath(p).length > 0 || p in (tree.playlists ?? {})),
  );
}
