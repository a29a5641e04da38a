// "file-opened": paths the desktop handed over (command line, open requests, a second launch)
// replace the playlist and play at once.
import { logged } from '../bridge';
import { applyResolved, type DropStore } from './applyResolved';
import { resolveToOpen } from './resolveTracks';

export async function openFiles(store: DropStore, payload: unknown): Promise<void> {
  if (!Array.isArray(payload) || payload.length === 0) return;
  await logged('Failed to open file:', async () =>
    applyResolved(store, await resolveToOpen(payload as string[]), 'top'),
  );
}
