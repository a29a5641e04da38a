// The player as the main window shows it: full (title bar, artwork, controls, playlist) or
// compact (the compact bar alone), in a rounded view on the transparent window.
import type { MouseEvent } from 'react';
import { DropBackdrop, DropOverlay } from '../drop/DropOverlay';
import { useInterfaceStore } from '../app/interfaceStore';
import { invokeMenuCommand } from '../platform/menu';
import { PlaylistView } from '../playlist/PlaylistView';
import { ArtworkPanel } from './ArtworkPanel';
import { CompactPlayer } from './CompactPlayer';
import { useLayoutSwitchClicks } from './layoutSwitchClick';
import { PlayerControls } from './PlayerControls';
import { TitleBar } from './TitleBar';

function showWindowMenu(e: MouseEvent) {
  // Inner views with menus of their own (the playlist) have already taken the event.
  if (e.defaultPrevented) return;
  e.preventDefault();
  const { isAlwaysOnTop, isCompact } = useInterfaceStore.getState();
  void invokeMenuCommand('show_context_menu', { isAlwaysOnTop, isCompact });
}

export function MainWindow() {
  const isCompact = useInterfaceStore((s) => s.isCompact);
  const isPlaylistOpen = useInterfaceStore((s) => s.isPlaylistOpen);
  useLayoutSwitchClicks();

  return (
    <div
      className="relative flex h-full w-full flex-col overflow-hidden rounded-2xl border border-border bg-background font-ui text-foreground select-none"
      onContextMenu={showWindowMenu}
    >
      <DropOverlay />
      <DropBackdrop>
        {!isCompact && <TitleBar />}
        {isCompact ? (
          <CompactPlayer />
        ) : (
          <>
            <ArtworkPanel />
            <PlayerControls />
            {isPlaylistOpen && <PlaylistView />}
          </>
        )}
      </DropBackdrop>
    </div>
  );
}
