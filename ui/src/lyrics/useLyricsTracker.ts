// The tracker for the current track and position; the text is parsed again only when it changes.
import { useMemo } from 'react';
import { useInterfaceStore } from '../store';
import { followLyrics, type LyricsTracker } from './LyricsTracker';
import { parseLyrics } from './parseLyrics';

export function useLyricsTracker(): LyricsTracker {
  const lyrics = useInterfaceStore((s) => s.currentTrack?.lyrics ?? null);
  const currentTime = useInterfaceStore((s) => s.currentTime);
  const parsed = useMemo(() => parseLyrics(lyrics), [lyrics]);
  return useMemo(() => followLyrics(parsed, currentTime), [parsed, currentTime]);
}
