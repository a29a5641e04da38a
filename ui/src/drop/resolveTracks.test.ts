import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { BridgeError, installFakeBridge, type FakeBridge } from '../bridge/fake';
import { installFakeLibrary } from '../test/fakeLibrary';
import { isPlaylistFile, resolveDrop, resolveToOpen, type Resolved } from './resolveTracks';

let bridge: FakeBridge;

const ALBUM = ['/music/Album/01 One.mp3', '/music/Album/02 Two.mp3', '/music/Album/03 Three.flac'];

beforeEach(() => {
  bridge = installFakeBridge();
  installFakeLibrary(bridge, {
    folders: { '/music/Album': ALBUM.map((p) => p.slice('/music/Album/'.length)), '/music/Empty': [] },
    playlists: { '/music/mix.m3u': [ALBUM[2], ALBUM[0]], '/music/Live.CUE': [ALBUM[1]] },
  });
});
afterEach(() => bridge.uninstall());

const summary = (r: Resolved | null) => r && { paths: r.tracks.map((t) => t.path), select: r.selectPath };
const commands = () => bridge.calls.map((c) => `${c.cmd} ${JSON.stringify(c.args)}`);

describe('isPlaylistFile', () => {
  it.each([
    ['/a/mix.m3u', true],
    ['/a/radio.PLS', true],
    ['/a/Live.Cue', true],
    ['/a/song.mp3', false],
    ['/a/m3u', false],
    ['/a/mix.m3u8', false],
  ])('%s: %s', (path, expected) => expect(isPlaylistFile(path)).toBe(expected));
});

describe('resolveToOpen', () => {
  it.each([
    [
      'one audio file: its whole folder, that file selected',
      [ALBUM[1]],
      { paths: ALBUM, select: ALBUM[1] },
      [
        `scan_directory {"path":"${ALBUM[1]}"}`,
        `get_parent_dir {"path":"${ALBUM[1]}"}`,
        'scan_directory {"path":"/music/Album"}',
      ],
    ],
    [
      'one folder: its tracks, none selected',
      ['/music/Album'],
      { paths: ALBUM, select: undefined },
      ['scan_directory {"path":"/music/Album"}'],
    ],
    [
      'a CUE sheet in capitals is a playlist file',
      ['/music/Live.CUE'],
      { paths: [ALBUM[1]], select: undefined },
      ['load_m3u {"path":"/music/Live.CUE"}'],
    ],
    [
      'an M3U playlist',
      ['/music/mix.m3u'],
      { paths: [ALBUM[2], ALBUM[0]], select: undefined },
      ['load_m3u {"path":"/music/mix.m3u"}'],
    ],
    [
      'several paths: only those, in the order given',
      [ALBUM[2], ALBUM[0]],
      { paths: [ALBUM[2], ALBUM[0]], select: undefined },
      [`scan_tracks {"paths":${JSON.stringify([ALBUM[2], ALBUM[0]])}}`],
    ],
    [
      'an empty folder: nothing, and no look at its parent',
      ['/music/Empty'],
      null,
      ['scan_directory {"path":"/music/Empty"}'],
    ],
    [
      'a file whose folder does not scan: nothing',
      ['/elsewhere/notes.txt'],
      null,
      [
        'scan_directory {"path":"/elsewhere/notes.txt"}',
        'get_parent_dir {"path":"/elsewhere/notes.txt"}',
        'scan_directory {"path":"/elsewhere"}',
      ],
    ],
    ['a playlist file that does not load: nothing', ['/music/gone.pls'], null, ['load_m3u {"path":"/music/gone.pls"}']],
    ['no paths: nothing, and no command', [], null, []],
  ])('%s', async (_case, paths, expected, sent) => {
    expect(summary(await resolveToOpen(paths))).toEqual(expected);
    expect(commands()).toEqual(sent);
  });

  it.each([
    ['rejects', new BridgeError('No parent')],
    ['gives no folder', null],
  ])('gives up on one file when "get_parent_dir" %s', async (_case, answer) => {
    bridge.answer('get_parent_dir', answer);
    expect(await resolveToOpen(['/music/song.mp3'])).toBeNull();
    expect(bridge.callsOf('scan_directory')).toEqual([{ path: '/music/song.mp3' }]);
  });

  it.each([
    ['rejected', new BridgeError('boom')],
    ['not a list', { tracks: [] }],
  ])('treats a "scan_tracks" answer that is %s as no result', async (_case, answer) => {
    bridge.answer('scan_tracks', answer);
    expect(await resolveToOpen(ALBUM)).toBeNull();
  });
});

describe('resolveDrop', () => {
  it.each([
    [
      'a folder on the lower zone goes through "scan_tracks"',
      ['/music/Album'],
      'bottom',
      ALBUM,
      undefined,
      'scan_tracks',
    ],
    ['a folder on the upper zone is scanned as a folder', ['/music/Album'], 'top', ALBUM, undefined, 'scan_directory'],
    [
      'a playlist file on the lower zone loads as a playlist',
      ['/music/mix.m3u'],
      'bottom',
      [ALBUM[2], ALBUM[0]],
      undefined,
      'load_m3u',
    ],
    ['one file on the lower zone is only that file', [ALBUM[0]], 'bottom', [ALBUM[0]], undefined, 'scan_tracks'],
    ['one file on the upper zone brings its folder', [ALBUM[0]], 'top', ALBUM, ALBUM[0], 'scan_directory'],
    [
      'several paths on the upper zone are only those',
      [ALBUM[1], ALBUM[0]],
      'top',
      [ALBUM[1], ALBUM[0]],
      undefined,
      'scan_tracks',
    ],
  ] as const)('%s', async (_case, paths, zone, expected, select, first) => {
    expect(summary(await resolveDrop([...paths], zone))).toEqual({ paths: expected, select });
    expect(bridge.calls[0].cmd).toBe(first);
  });
});
