// The four edited texts of the tag editor and the record a save writes back.
import type { Track } from '../store/types';

export interface TagForm {
  name: string;
  artist: string;
  album: string;
  lyrics: string;
}

export const EMPTY_FORM: TagForm = { name: '', artist: '', album: '', lyrics: '' };

export function formFromTrack(track: Track): TagForm {
  return {
    name: track.name ?? '',
    artist: track.artist ?? '',
    album: track.album ?? '',
    lyrics: track.lyrics ?? '',
  };
}

/**
 * The whole record for "save_track_metadata": the loaded track as it stands (its cover possibly
 * replaced by a drop) with the typed texts. An empty title stays an empty text; the other empty
 * fields are written as absent.
 */
export function buildUpdate(track: Track, form: TagForm): Track {
  return {
    path: track.path,
    name: form.name,
    artist: form.artist || null,
    album: form.album || null,
    duration: track.duration ?? null,
    cover: track.cover ?? null,
    lyrics: form.lyrics || null,
    startTime: track.startTime ?? null,
    endTime: track.endTime ?? null,
  };
}

/** Whether the user changed anything since `loaded` answered: a text or the cover. */
export function hasUnsavedEdits(loaded: Track | null, current: Track | null, form: TagForm): boolean {
  if (!loaded || !current) return false;
  const original = formFromTrack(loaded);
  const changedText = (Object.keys(original) as (keyof TagForm)[]).some((key) => original[key] !== form[key]);
  return changedText || (current.cover ?? null) !== (loaded.cover ?? null);
}
