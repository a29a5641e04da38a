// Keeps the main window in the player's shape: a forced request whenever the layout changes,
// and answers to the user's own resizes.
import { useEffect, useMemo, useRef } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { logicalInnerSize, mainWindowSizeOperations } from './mainWindow';
import { createWindowSizer, type WindowSizer } from './requestWindowSize';
import { resizeReaction, type LayoutFlags } from './sizing';

const logScalingError = (error: unknown) => console.error('Window scaling error:', error);

/**
 * Corrections in a row after a settle. A window manager may refuse a size while its own resize
 * runs, so a correction is checked again, but a window that never takes the size is not asked
 * for ever.
 */
export const MAX_CORRECTIONS = 3;

/** Quiet time after the last resize event before the window is checked once more. */
export const TRAILING_CHECK_MS = 300;

/**
 * The sizer of this page; one per main window. `flags` gives the layout in force, for the check
 * after a settle.
 */
export function createMainWindowSizer(flags: () => LayoutFlags): WindowSizer & { correct(): Promise<void> } {
  let correcting = false;
  // A check asked for while one runs (a settle or a burst ending mid-check) runs once more after
  // it, unless that one already spent its corrections: the size it saw may be out of date.
  let askedAgain = false;
  const correct = async () => {
    if (correcting) {
      askedAgain = true;
      return;
    }
    correcting = true;
    try {
      let corrections: number;
      do {
        askedAgain = false;
        for (corrections = 0; corrections < MAX_CORRECTIONS && (await handleResize(sizer, flags())); corrections++);
      } while (askedAgain && corrections < MAX_CORRECTIONS);
    } catch (error) {
      logScalingError(error);
    } finally {
      correcting = false;
    }
  };
  const sizer: WindowSizer = createWindowSizer(
    mainWindowSizeOperations,
    () => useInterfaceStore.getState().playlistHeight,
    undefined,
    () => void correct(),
  );
  return Object.assign(sizer, { correct });
}

/**
 * Answers one resize event with the flags that held when the listener was installed; true when
 * it asked for a size.
 */
export async function handleResize(sizer: WindowSizer, flags: LayoutFlags): Promise<boolean> {
  if (sizer.isBusy()) {
    sizer.noteResizeWhileBusy();
    return false;
  }
  const size = await logicalInnerSize();
  const reaction = resizeReaction(size, flags);
  if (reaction.kind === 'request') {
    await sizer.requestWindowSize(size.width, flags, reaction.height);
    return true;
  } else if (reaction.kind === 'keepPlaylistHeight') {
    useInterfaceStore.getState().setPlaylistHeight(reaction.playlistHeight);
    await mainWindowSizeOperations.setMinSize(reaction.min);
    await mainWindowSizeOperations.setMaxSize(reaction.max);
  }
  return false;
}

export function useWindowSizing(enabled: boolean, playlistOpen: boolean, compact: boolean): void {
  const layout = useRef<LayoutFlags>({ playlistOpen, compact });
  const sizer = useMemo(() => createMainWindowSizer(() => layout.current), []);

  useEffect(() => {
    if (!enabled) return;
    const flags = { playlistOpen, compact };
    layout.current = flags;
    logicalInnerSize()
      .then((size) => sizer.requestWindowSize(size.width, flags, null, true))
      .catch(logScalingError);

    // The end of a burst of resizes is checked once more, whatever became of its last event.
    let trailing: ReturnType<typeof setTimeout> | undefined;
    const onResize = () => {
      handleResize(sizer, flags).catch(logScalingError);
      clearTimeout(trailing);
      trailing = setTimeout(() => void sizer.correct(), TRAILING_CHECK_MS);
    };
    window.addEventListener('resize', onResize);
    return () => {
      clearTimeout(trailing);
      window.removeEventListener('resize', onResize);
    };
  }, [enabled, playlistOpen, compact, sizer]);
}
