// The tracker for the current track and position. The text is parsed again only when it changes,
// and a view re-renders only when the active line changes, not on every position update.
import { useMemo } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { activeIndexAt, trackerAt, type LyricsTracker } from './LyricsTracker';
import { parseLyrics } from './parseLyrics';

export function useLyricsTracker(): LyricsTracker {
  const lyrics = useInterfaceStore((s) => s.currentTrack?.lyrics ?? null);
  const parsed = useMemo(() => parseLyrics(lyrics), [lyrics]);
  const activeIndex = useInterfaceStore((s) => activeIndexAt(parsed, s.currentTime));
  return useMemo(() => trackerAt(parsed, activeIndex), [parsed, activeIndex]);
}
