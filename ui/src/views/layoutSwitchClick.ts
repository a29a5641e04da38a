// The buttons that switch between the full and the compact layout act on a click, and a
// double-click on them switches once: its second click lands on the other layout, on whatever lies
// where the button was (the compact bar, whose double-click switches back; the artwork, whose click
// toggles the lyrics; the title bar's close button), and is swallowed there, press to double-click.
import { useEffect } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';

/** The events of one press and its click, each carrying the press's click count in `detail`. */
const PRESS_EVENTS = ['pointerdown', 'mousedown', 'pointerup', 'mouseup', 'click', 'dblclick'] as const;

// Whether a click of the current run of clicks (a double- or triple-click) switched the layout.
let switched = false;

/** The layout switch of the title bar's "Compact Mode" and the compact bar's "Exit Compact Mode". */
export function switchLayoutByClick(compact: boolean) {
  switched = true;
  useInterfaceStore.getState().setCompact(compact);
}

/** Swallows, before any view sees them, the later clicks of a run whose click switched the layout. */
export function useLayoutSwitchClicks() {
  useEffect(() => {
    const swallow = (e: Event) => {
      const count = (e as MouseEvent).detail;
      // A press that is not the next click of a run starts a new one; keyboard clicks count 0.
      if (e.type === 'pointerdown' && count <= 1) switched = false;
      if (switched && count >= 2) e.stopPropagation();
    };
    for (const type of PRESS_EVENTS) window.addEventListener(type, swallow, true);
    return () => {
      for (const type of PRESS_EVENTS) window.removeEventListener(type, swallow, true);
    };
  }, []);
}
