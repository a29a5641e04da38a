// The volume group lights up while it is used and for 2 s after any change of the volume, from
// a shortcut or a media key too, so the user sees what changed.
import { useEffect, useRef, useState } from 'react';

export const VOLUME_HIGHLIGHT_MS = 2000;

export function useRecentChange(value: unknown, ms = VOLUME_HIGHLIGHT_MS): boolean {
  const [recent, setRecent] = useState(false);
  const first = useRef(true);
  useEffect(() => {
    // The value the bar first shows is no change.
    if (first.current) {
      first.current = false;
      return;
    }
    setRecent(true);
    const timer = setTimeout(() => setRecent(false), ms);
    return () => clearTimeout(timer);
  }, [value, ms]);
  return recent;
}
