import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BridgeError, installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { track } from '../test/storeHarness';
import { TagEditorWindow } from './TagEditorWindow';

let bridge: FakeBridge;
const song = track('Song', { path: '/music/Song.mp3', name: 'Song', artist: 'Ann', album: null, lyrics: null });
const other = track('Other', { path: '/music/Other.flac', name: 'Other', artist: 'Bo', album: 'LP', lyrics: 'la' });
const library: Record<string, unknown> = { [song.path]: song, [other.path]: other };

async function open(path = song.path) {
  window.history.replaceState(null, '', `/?window=tag_editor&path=${encodeURIComponent(path)}`);
  render(<TagEditorWindow />);
  await act(() => settle());
}

const field = (placeholder: string) => screen.getByPlaceholderText(placeholder) as HTMLInputElement;
const type = (placeholder: string, value: string) => fireEvent.change(field(placeholder), { target: { value } });
const deliver = async (name: string, payload?: unknown) => {
  act(() => bridge.deliver(name, payload));
  await act(() => settle());
};
const drop = (...paths: string[]) => deliver('calyphon://drag-drop', { paths, position: { x: 0, y: 0 } });
const save = async () => {
  fireEvent.click(screen.getByRole('button', { name: 'Save Changes' }));
  await act(() => settle());
};
const closes = () => bridge.callsOf('plugin:window|close');

beforeEach(() => {
  bridge = installFakeBridge({ label: 'tag_editor' });
  bridge.answer('plugin:os|platform', 'linux');
  bridge.answer(
    'get_track_metadata',
    ({ path }: Record<string, unknown>) => library[String(path)] ?? new BridgeError('File not found'),
  );
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

describe('TagEditorWindow', () => {
  // On Linux the program lays the window's own minimize, maximize and close over the strip's
  // right end: the strip keeps it free and draws no second close button.
  it('leaves the right end of its title strip to the window buttons', async () => {
    await open();
    const strip = screen.getByText('Tag Editor').closest('header')!;
    expect(strip.querySelector('button')).toBeNull();
    expect(strip.className).toContain('pr-[104px]');
  });

  it('loads the file of its URL and shows missing tags as empty fields', async () => {
    await open();
    expect(bridge.callsOf('get_track_metadata')).toEqual([{ path: '/music/Song.mp3' }]);
    expect([field('Track Title').value, field('Artist Name').value, field('Album Title').value]).toEqual([
      'Song',
      'Ann',
      '',
    ]);
    expect(screen.getByTitle('/music/Song.mp3')).toBeTruthy();
  });

  it('saves unchanged empty fields as null and an emptied title as an empty text, then closes', async () => {
    await open();
    type('Track Title', '');
    await save();
    expect(bridge.callsOf('save_track_metadata')).toEqual([
      { path: song.path, update: { ...song, name: '', album: null, lyrics: null } },
    ]);
    expect(closes()).toEqual([{ label: 'tag_editor' }]);
  });

  it('keeps the window and the edits when the save fails, and says why', async () => {
    const alert = vi.spyOn(window, 'alert').mockImplementation(() => {});
    bridge.answer('save_track_metadata', new BridgeError('Permission denied'));
    await open();
    type('Album Title', 'Live');
    await save();
    expect(alert).toHaveBeenCalledWith('Failed to save metadata: Permission denied');
    expect(closes()).toEqual([]);
    expect(field('Album Title').value).toBe('Live');
    expect(screen.getByRole('button', { name: 'Save Changes' })).toHaveProperty('disabled', false);
  });

  it('shows "Saving..." and a disabled button while the save runs', async () => {
    const held = bridge.hold('save_track_metadata');
    await open();
    await save();
    expect(screen.getByRole('button', { name: 'Saving...' })).toHaveProperty('disabled', true);
    act(() => held.release(0));
    await act(() => settle());
    expect(closes()).toHaveLength(1);
  });

  it('a dropped picture changes only the preview; Cancel writes nothing', async () => {
    bridge.answer('get_image_base64', 'data:image/png;base64,QUJD');
    await open();
    await drop('/pics/Front.JPG', '/pics/back.png');
    expect(bridge.callsOf('get_image_base64')).toEqual([{ path: '/pics/Front.JPG' }]);
    expect(screen.getByAltText('Cover').getAttribute('src')).toBe('data:image/png;base64,QUJD');
    fireEvent.click(screen.getByRole('button', { name: 'Cancel' }));
    expect(bridge.callsOf('save_track_metadata')).toEqual([]);
    expect(closes()).toHaveLength(1);
  });

  it('a dropped picture is saved with the tags', async () => {
    bridge.answer('get_image_base64', 'data:image/png;base64,QUJD');
    await open();
    await drop('/pics/front.webp');
    await save();
    expect(bridge.callsOf('save_track_metadata')[0]).toMatchObject({ update: { cover: 'data:image/png;base64,QUJD' } });
  });

  it('a dropped .lrc file replaces the whole lyrics text', async () => {
    bridge.answer('read_text_file', '[00:01.00]new');
    await open();
    fireEvent.change(screen.getByPlaceholderText('Lyrics (supports LRC format)'), { target: { value: 'old' } });
    await drop('/music/Song.LRC');
    expect((screen.getByPlaceholderText('Lyrics (supports LRC format)') as HTMLTextAreaElement).value).toBe(
      '[00:01.00]new',
    );
  });

  it('a dropped text file does nothing', async () => {
    await open();
    bridge.clear();
    await drop('/notes/readme.txt', '/music/Other.flac');
    expect(bridge.calls.filter((c) => !c.cmd.startsWith('plugin:'))).toEqual([]);
  });

  it.each([
    ['"change-track"', () => deliver('change-track', other.path)],
    ['a dropped audio file', () => drop(other.path)],
  ])('%s without edits switches to the other file', async (_, switchFile) => {
    await open();
    await switchFile();
    expect(field('Track Title').value).toBe('Other');
    expect(bridge.callsOf('plugin:dialog|ask')).toEqual([]);
  });

  it('"change-track" with the path already requested keeps the edits', async () => {
    await open();
    type('Artist Name', 'Edited');
    await deliver('change-track', song.path);
    expect(bridge.callsOf('get_track_metadata')).toHaveLength(1);
    expect(field('Artist Name').value).toBe('Edited');
  });

  it.each([
    [false, 'Edited'],
    [true, 'Bo'],
  ])('with unsaved edits a switch asks first; answer yes=%s leaves the artist %s', async (yes, artist) => {
    bridge.answer('plugin:dialog|ask', yes);
    await open();
    type('Artist Name', 'Edited');
    await deliver('change-track', other.path);
    expect(bridge.callsOf('plugin:dialog|ask')).toHaveLength(1);
    expect(field('Artist Name').value).toBe(artist);
  });

  it('an answer of an earlier load never replaces the file requested last', async () => {
    const held = bridge.hold('get_track_metadata');
    await open();
    await deliver('change-track', other.path);
    act(() => held.release(1, other));
    await act(() => settle());
    act(() => held.release(0, song));
    await act(() => settle());
    expect(field('Track Title').value).toBe('Other');
  });

  it('a failed first load shows empty fields and nothing to save', async () => {
    await open('/gone.mp3');
    expect(console.error).toHaveBeenCalledWith('Failed to load metadata:', 'File not found');
    expect(field('Track Title').value).toBe('');
    await save();
    expect(bridge.callsOf('save_track_metadata')).toEqual([]);
  });

  it('a failed switch keeps the file loaded before', async () => {
    await open();
    await deliver('change-track', '/gone.mp3');
    expect(field('Track Title').value).toBe('Song');
    await save();
    expect(bridge.callsOf('save_track_metadata')[0]).toMatchObject({ path: song.path });
  });

  it('opened without a path it shows the editor instead of waiting forever', async () => {
    await open('');
    expect(screen.queryByText('Loading Metadata...')).toBeNull();
    expect(bridge.callsOf('get_track_metadata')).toEqual([]);
  });

  it('an audio file dragged over the window shows the drop overlay until it leaves', async () => {
    await open();
    await deliver('calyphon://drag-enter', { paths: ['/music/Other.FLAC'] });
    expect(screen.getByText('Drop to Edit This Track')).toBeTruthy();
    await deliver('calyphon://drag-leave');
    expect(screen.queryByText('Drop to Edit This Track')).toBeNull();
  });
});
