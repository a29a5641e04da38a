// Keeps the main window in the player's shape: a forced request whenever the layout changes,
// and answers to the user's own resizes.
import { useEffect, useMemo } from 'react';
import { useInterfaceStore } from '../store';
import { logicalInnerSize, mainWindowSizeOperations } from './mainWindow';
import { createWindowSizer, type WindowSizer } from './requestWindowSize';
import { resizeReaction, type LayoutFlags } from './sizing';

/** The sizer of this page; one per main window. */
export function createMainWindowSizer(): WindowSizer {
  return createWindowSizer(mainWindowSizeOperations, () => useInterfaceStore.getState().playlistHeight);
}

/** Answers one resize event with the flags that held when the listener was installed. */
export async function handleResize(sizer: WindowSizer, flags: LayoutFlags): Promise<void> {
  if (sizer.isBusy()) return;
  const size = await logicalInnerSize();
  const reaction = resizeReaction(size, flags);
  if (reaction.kind === 'request') {
    await sizer.requestWindowSize(size.width, flags, reaction.height);
  } else if (reaction.kind === 'keepPlaylistHeight') {
    useInterfaceStore.getState().setPlaylistHeight(reaction.playlistHeight);
    await mainWindowSizeOperations.setMinSize(reaction.min);
    await mainWindowSizeOperations.setMaxSize(reaction.max);
  }
}

export function useWindowSizing(enabled: boolean, playlistOpen: boolean, compact: boolean): void {
  const sizer = useMemo(createMainWindowSizer, []);

  useEffect(() => {
    if (!enabled) return;
    const flags = { playlistOpen, compact };
    logicalInnerSize()
      .then((size) => sizer.requestWindowSize(size.width, flags, null, true))
      .catch((error) => console.error('Window scaling error:', error));

    const onResize = () => {
      handleResize(sizer, flags).catch((error) => console.error('Window scaling error:', error));
    };
    window.addEventListener('resize', onResize);
    return () => window.removeEventListener('resize', onResize);
  }, [enabled, playlistOpen, compact, sizer]);
}
