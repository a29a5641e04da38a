// "file-opened": paths the desktop handed over (command line, open requests, a second launch)
// replace the playlist and play at once.
import { applyResolved, type DropStore } from './applyResolved';
import { resolveToOpen } from './resolveTracks';

export async function openFiles(store: DropStore, payload: unknown): Promise<void> {
  if (!Array.isArray(payload) || payload.length === 0) return;
  try {
    await applyResolved(store, await resolveToOpen(payload as string[]), 'top');
  } catch (error) {
    console.error('Failed to open file:', error);
  }
}
