// The playlist below the control bar: header, the reorderable rows or the empty state.
import { useRef, type MouseEvent } from 'react';
import { motion, Reorder } from 'motion/react';
import { invokeMenuCommand } from '../platform/menu';
import { useInterfaceStore } from '../store';
import { PlaylistEmptyState } from './PlaylistEmptyState';
import { PlaylistHeader } from './PlaylistHeader';
import { PlaylistRow } from './PlaylistRow';
import { isCurrentRow } from './rowPress';
import { usePlaylistMenuEvents } from './usePlaylistMenuEvents';
import { useScrollToCurrent } from './useScrollToCurrent';

function showPlaylistMenu(e: MouseEvent) {
  e.preventDefault();
  e.stopPropagation();
  void invokeMenuCommand('show_playlist_context_menu');
}

export function PlaylistView() {
  const playlist = useInterfaceStore((s) => s.playlist);
  const currentIndex = useInterfaceStore((s) => s.currentIndex);
  const currentTrack = useInterfaceStore((s) => s.currentTrack);
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const list = useRef<HTMLDivElement>(null);
  usePlaylistMenuEvents();

  const current = playlist[currentIndex];
  const currentId = current && isCurrentRow(current, currentIndex, currentIndex, currentTrack) ? current.id : null;
  useScrollToCurrent(list, currentId);

  return (
    <div
      aria-label="Playlist"
      className="flex min-h-[100px] flex-1 flex-col bg-background select-none"
      // Only the view's own background: the header and the empty state leave the event to the window menu.
      onContextMenu={(e) => e.target === e.currentTarget && showPlaylistMenu(e)}
    >
      <PlaylistHeader count={playlist.length} />
      {playlist.length === 0 ? (
        <PlaylistEmptyState />
      ) : (
        <motion.div ref={list} layoutScroll className="min-h-0 flex-1 overflow-y-auto" onContextMenu={showPlaylistMenu}>
          <Reorder.Group as="div" axis="y" values={playlist} onReorder={(order) => useInterfaceStore.getState().reorderPlaylist(order)}>
            {playlist.map((entry, index) => (
              <PlaylistRow
                key={entry.id}
                entry={entry}
                index={index}
                isCurrent={isCurrentRow(entry, index, currentIndex, currentTrack)}
                isPlaying={isPlaying}
              />
            ))}
          </Reorder.Group>
        </motion.div>
      )}
    </div>
  );
}
