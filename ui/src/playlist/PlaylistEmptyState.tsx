// What the list area shows while the playlist is empty: the two ways to fill it.
import type { ReactNode } from 'react';
import { FolderOpen, ListMusic, Music } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import { addTracks, openFolder } from './playlistFlows';

function StartButton({ label, icon, onClick }: { label: string; icon: ReactNode; onClick(): void }) {
  return (
    <button
      type="button"
      className="flex items-center gap-2 rounded-lg border border-border bg-card/50 px-6 py-2.5 text-xs font-bold text-foreground/60 transition-colors hover:bg-card"
      onClick={onClick}
    >
      {icon}
      {label}
    </button>
  );
}

export function PlaylistEmptyState() {
  const store = useInterfaceStore;
  return (
    <div className="flex min-h-0 flex-1 flex-col items-center justify-center gap-4 text-foreground/20">
      <ListMusic size={40} className="opacity-20" />
      <div className="flex gap-2">
        <StartButton label="Add Tracks" icon={<Music size={14} />} onClick={() => void addTracks(store)} />
        <StartButton label="Open Folder" icon={<FolderOpen size={14} />} onClick={() => void openFolder(store)} />
      </div>
    </div>
  );
}
