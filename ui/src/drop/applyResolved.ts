// Puts resolved tracks into the playlist: the upper zone (and files opened from the desktop)
// replace it and play, the lower zone appends without touching playback.
import type { InterfaceStore } from '../app/interfaceStore';
import type { DropZone, Resolved } from './resolveTracks';

export interface DropStore {
  getState: () => InterfaceStore;
}

export async function applyResolved(store: DropStore, resolved: Resolved | null, zone: DropZone): Promise<void> {
  if (!resolved) return;
  if (zone === 'bottom') store.getState().appendPlaylist(resolved.tracks);
  else await store.getState().setPlaylist(resolved.tracks, resolved.selectPath);
}
