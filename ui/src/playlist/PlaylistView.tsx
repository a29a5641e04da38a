// The playlist below the control bar: header, the reorderable rows or the empty state. Only the
// rows in view are made (rowWindow.ts): the list's content has the height of every row, and each
// row is placed by its position.
import { useCallback, useLayoutEffect, useRef, useState, type MouseEvent } from 'react';
import { invokeMenuCommand } from '../platform/menu';
import { useInterfaceStore } from '../app/interfaceStore';
import { PlaylistEmptyState } from './PlaylistEmptyState';
import { PlaylistHeader } from './PlaylistHeader';
import { PlaylistRow } from './PlaylistRow';
import { isCurrentRow } from './rowPress';
import { ESTIMATED_ROW_PX, rowWindow } from './rowWindow';
import { usePlaylistMenuEvents } from './usePlaylistMenuEvents';
import { useRowDrag } from './useRowDrag';
import { useScrollToCurrent } from './useScrollToCurrent';

function showPlaylistMenu(e: MouseEvent) {
  e.preventDefault();
  e.stopPropagation();
  void invokeMenuCommand('show_playlist_context_menu');
}

/** The list's scroll position and height, followed as it scrolls and resizes. */
function useViewport(list: React.RefObject<HTMLDivElement | null>, shown: boolean) {
  const [viewport, setViewport] = useState({ scrollTop: 0, height: 0 });
  const measure = useCallback(() => {
    const view = list.current;
    if (!view) return;
    setViewport((old) =>
      old.scrollTop === view.scrollTop && old.height === view.clientHeight
        ? old
        : { scrollTop: view.scrollTop, height: view.clientHeight },
    );
  }, [list]);
  useLayoutEffect(() => {
    const view = list.current;
    if (!shown || !view) return;
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(view);
    return () => observer.disconnect();
  }, [list, shown, measure]);
  return { viewport, measure };
}

export function PlaylistView() {
  const playlist = useInterfaceStore((s) => s.playlist);
  const currentIndex = useInterfaceStore((s) => s.currentIndex);
  const currentTrack = useInterfaceStore((s) => s.currentTrack);
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const list = useRef<HTMLDivElement>(null);
  const [rowHeight, setRowHeight] = useState(ESTIMATED_ROW_PX);
  const { viewport, measure } = useViewport(list, playlist.length > 0);
  const { dragged, onPress } = useRowDrag(rowHeight);
  usePlaylistMenuEvents();

  // Every row has the height of the first one drawn.
  useLayoutEffect(() => {
    const first = list.current?.querySelector<HTMLElement>('[data-entry-id]');
    if (first && first.offsetHeight > 0 && first.offsetHeight !== rowHeight) setRowHeight(first.offsetHeight);
  });

  const current = playlist[currentIndex];
  const currentId = current && isCurrentRow(current, currentIndex, currentIndex, currentTrack) ? current.id : null;
  useScrollToCurrent(list, currentId, (id) => {
    const index = playlist[currentIndex]?.id === id ? currentIndex : playlist.findIndex((e) => e.id === id);
    return index === -1 ? null : { top: index * rowHeight, height: rowHeight };
  });

  const { first, end } = rowWindow(viewport.scrollTop, viewport.height, rowHeight, playlist.length);
  const rows = [];
  for (let index = first; index < end; index++) {
    const entry = playlist[index];
    const isCurrent = isCurrentRow(entry, index, currentIndex, currentTrack);
    const isDragged = dragged?.id === entry.id;
    rows.push(
      <PlaylistRow
        key={entry.id}
        entry={entry}
        index={index}
        top={isDragged ? dragged.top : index * rowHeight}
        isCurrent={isCurrent}
        showsPlaying={isCurrent && isPlaying}
        isDragged={isDragged}
        onPress={onPress}
      />,
    );
  }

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
        // Paint containment keeps the scrolled list to itself when WebKit composites: without it,
        // every frame of the window (a time display, the level meter) cost several times more.
        <div
          ref={list}
          className="min-h-0 flex-1 overflow-y-auto contain-paint"
          onScroll={measure}
          onContextMenu={showPlaylistMenu}
        >
          <div className="relative" style={{ height: playlist.length * rowHeight }}>
            {rows}
          </div>
        </div>
      )}
    </div>
  );
}
