// The playlist menu's two choices that need a dialog, heard only while the playlist is shown.
import { listen } from '../bridge';
import { useInterfaceStore } from '../app/interfaceStore';
import { useListeners } from '../widgets/useListeners';
import { addTracks, loadPlaylist } from './playlistFlows';

export function usePlaylistMenuEvents(): void {
  useListeners(async () => {
    const offs = await Promise.all([
      listen('playlist-action-add', () => void addTracks(useInterfaceStore)),
      listen('playlist-action-load', () => void loadPlaylist(useInterfaceStore)),
    ]);
    return () => offs.forEach((off) => off());
  });
}
