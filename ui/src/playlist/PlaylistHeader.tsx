// The bar above the list: the entry count and the load, save, add and open-folder buttons.
import type { ReactNode } from 'react';
import { FileUp, FolderOpen, Music, Save } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import { addTracks, loadPlaylist, openFolder, savePlaylist } from './playlistFlows';

function HeaderButton({
  title,
  disabled,
  onClick,
  children,
}: {
  title: string;
  disabled?: boolean;
  onClick(): void;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      disabled={disabled}
      className="rounded-md p-1.5 text-foreground/40 transition-colors enabled:hover:bg-foreground/5 enabled:hover:text-primary"
      onClick={onClick}
    >
      {children}
    </button>
  );
}

export function PlaylistHeader({ count }: { count: number }) {
  const store = useInterfaceStore;
  return (
    <div className="flex shrink-0 items-center justify-between border-b border-border bg-card/50 px-4 py-2">
      <span className="text-[10px] font-bold tracking-[0.1em] text-foreground/40 uppercase">{count} Tracks</span>
      <div className="flex items-center gap-1">
        <HeaderButton title="Load Playlist (.m3u)" onClick={() => void loadPlaylist(store)}>
          <FileUp size={14} />
        </HeaderButton>
        <HeaderButton title="Save Playlist (.m3u)" disabled={count === 0} onClick={() => void savePlaylist(store)}>
          <Save size={14} className={count === 0 ? 'opacity-30' : undefined} />
        </HeaderButton>
        <div className="mx-1 h-4 w-px bg-border" />
        <HeaderButton title="Add Tracks" onClick={() => void addTracks(store)}>
          <Music size={14} />
        </HeaderButton>
        <HeaderButton title="Open Folder" onClick={() => void openFolder(store)}>
          <FolderOpen size={14} />
        </HeaderButton>
      </div>
    </div>
  );
}
