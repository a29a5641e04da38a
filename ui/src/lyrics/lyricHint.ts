// The one line the players show under the title: the sung line of timed lyrics, or the
// opening line of plain ones.
import type { LyricsTracker } from './LyricsTracker';

export type LyricHint = { kind: 'timed' | 'plain'; text: string } | null;

export function lyricHint(tracker: LyricsTracker): LyricHint {
  if (tracker.isSynchronized) {
    return tracker.activeLine === '...' ? null : { kind: 'timed', text: tracker.activeLine };
  }
  return tracker.firstLine ? { kind: 'plain', text: tracker.firstLine } : null;
}
