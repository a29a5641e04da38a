import { describe, expect, it } from 'vitest';
import { track } from '../test/storeHarness';
import { fileKind, pathFromSearch } from './fileKind';
import { buildUpdate, EMPTY_FORM, formFromTrack, hasUnsavedEdits } from './tagForm';

describe('fileKind', () => {
  it.each([
    ['/a/cover.jpg', 'cover'],
    ['/a/COVER.JPG', 'cover'],
    ['/a/c.jpeg', 'cover'],
    ['/a/c.png', 'cover'],
    ['/a/c.webp', 'cover'],
    ['/a/c.gif', 'cover'],
    ['/a/song.lrc', 'lyrics'],
    ['/a/SONG.LRC', 'lyrics'],
    ['/a/Song.MP3', 'audio'],
    ['/a/s.flac', 'audio'],
    ['/a/s.alac', 'audio'],
    ['/a/notes.txt', null],
    ['/a/jpg', null],
    ['/a/cover.jpg.bak', null],
  ])('%s is %s', (path, kind) => {
    expect(fileKind(path)).toBe(kind);
  });
});

describe('pathFromSearch', () => {
  it.each([
    ['?window=tag_editor&path=%2Fmusic%2FMy%20Song%20%2B%20%C3%A9.mp3', '/music/My Song + é.mp3'],
    ['?window=tag_editor&path=', ''],
    ['?window=tag_editor', ''],
  ])('%s gives %j', (search, path) => {
    expect(pathFromSearch(search)).toBe(path);
  });
});

describe('buildUpdate', () => {
  it('sends empty artist, album and lyrics as null and an empty title as an empty text', () => {
    const loaded = track('Song', { duration: 61, cover: 'data:image/png;base64,AA==', startTime: 3, endTime: 9 });
    expect(buildUpdate(loaded, EMPTY_FORM)).toEqual({
      path: '/music/Song.mp3',
      name: '',
      artist: null,
      album: null,
      duration: 61,
      cover: 'data:image/png;base64,AA==',
      lyrics: null,
      startTime: 3,
      endTime: 9,
    });
  });

  it('takes the typed texts as they are', () => {
    const form = { name: ' T ', artist: 'A', album: 'B', lyrics: '[00:01.00]x' };
    expect(buildUpdate(track('Song'), form)).toMatchObject(form);
  });
});

describe('hasUnsavedEdits', () => {
  const loaded = track('Song', { artist: 'A' });

  it.each([
    ['nothing changed', loaded, formFromTrack(loaded), false],
    ['a text changed', loaded, { ...formFromTrack(loaded), album: 'New' }, true],
    ['the cover replaced', { ...loaded, cover: 'data:image/png;base64,AA==' }, formFromTrack(loaded), true],
  ])('%s', (_, current, form, edited) => {
    expect(hasUnsavedEdits(loaded, current, form)).toBe(edited);
  });

  it('is false while nothing is loaded', () => {
    expect(hasUnsavedEdits(null, null, { ...EMPTY_FORM, name: 'typed' })).toBe(false);
  });
});
