import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BridgeError, settle } from '../bridge/fake';
import { fileTrack, installFakeLibrary } from '../test/fakeLibrary';
import { makeHarness, type Harness } from '../test/storeHarness';
import { createDragDropHandler, listenToDragDrop, type WindowMeasure } from './dragDrop';

const ALBUM = ['/music/Album/a.mp3', '/music/Album/b.mp3'];
const NEW = '/music/New/c.mp3';

let h: Harness;
let measure: () => Promise<WindowMeasure>;

const state = () => h.store.getState();
const drag = () => ({ isDragging: state().isDragging, valid: state().dragValid, zone: state().dragHoverZone });
const at = (y: number, paths?: string[]) => ({ paths, position: { x: 10, y } });
const handler = () => createDragDropHandler(h.store, { measure: () => measure(), screenHeight: () => 1080 });

beforeEach(() => {
  h = makeHarness();
  installFakeLibrary(h.bridge, { folders: { '/music/Album': ['a.mp3', 'b.mp3'], '/music/New': ['c.mp3'] } });
  measure = async () => ({ height: 840, scale: 2 });
  h.store.setState({ playlist: [{ ...fileTrack(ALBUM[0]), id: 'old' }], currentIndex: 0 });
});
afterEach(() => h.bridge.uninstall());

describe('a drag over the main window', () => {
  it('starts invalid, becomes valid on a positive answer and follows the pointer between the zones', async () => {
    const d = handler();
    const entering = d.enter(at(0, [NEW]));
    expect(drag()).toEqual({ isDragging: true, valid: false, zone: null });
    await entering;
    expect(drag()).toEqual({ isDragging: true, valid: true, zone: null });
    d.over(at(400 * 2));
    expect(drag().zone).toBe('top');
    d.over(at(600 * 2));
    expect(drag()).toEqual({ isDragging: true, valid: true, zone: 'bottom' });
    d.leave();
    expect(drag()).toEqual({ isDragging: false, valid: false, zone: null });
  });

  it.each([
    ['files with nothing playable', false],
    ['a rejected check', new BridgeError('boom')],
  ])('stays invalid for %s', async (_case, answer) => {
    h.bridge.answer('check_playable_media', answer);
    const d = handler();
    await d.enter(at(0, ['/music/notes.txt']));
    d.over(at(10));
    expect(drag()).toEqual({ isDragging: true, valid: false, zone: 'top' });
  });

  it('ignores a validity answer that comes after the drag ended', async () => {
    const check = h.bridge.hold('check_playable_media');
    const d = handler();
    const entering = d.enter(at(0, [NEW]));
    d.leave();
    await settle();
    check.release(0, true);
    await entering;
    expect(drag()).toEqual({ isDragging: false, valid: false, zone: null });
  });

  it("does not let an earlier drag's late answer mark the next drag valid", async () => {
    const check = h.bridge.hold('check_playable_media');
    const d = handler();
    const first = d.enter(at(0, [NEW]));
    d.leave();
    const second = d.enter(at(0, ['/music/notes.txt']));
    await settle();
    check.release(0, true);
    await first;
    expect(drag().valid).toBe(false);
    check.release(1, false);
    await second;
    expect(drag()).toEqual({ isDragging: true, valid: false, zone: null });
  });

  it('keeps the last measurement when measuring fails', async () => {
    const d = handler();
    await d.enter(at(0, [NEW]));
    d.leave();
    measure = () => Promise.reject(new Error('no window'));
    await d.enter(at(0, [NEW]));
    d.over(at(505 * 2));
    expect(drag().zone).toBe('bottom');
  });

  it('with no measurement yet, every position is the upper zone', async () => {
    measure = () => Promise.reject(new Error('no window'));
    const d = handler();
    await d.enter(at(0, [NEW]));
    d.over(at(800 * 2));
    expect(drag().zone).toBe('top');
  });
});

describe('a drop on the main window', () => {
  const paths = () => state().playlist.map((e) => e.path);

  it('on the upper zone replaces the playlist with the folder and plays the dropped file', async () => {
    const d = handler();
    await d.enter(at(0, [ALBUM[1]]));
    await d.drop(at(100 * 2, [ALBUM[1]]));
    expect(drag()).toEqual({ isDragging: false, valid: false, zone: null });
    expect(paths()).toEqual(ALBUM);
    expect(state().currentIndex).toBe(1);
    expect(h.bridge.callsOf('play_track')).toEqual([{ path: ALBUM[1], startTime: null, endTime: null }]);
  });

  it('on the lower zone appends and leaves playback alone', async () => {
    const d = handler();
    await d.enter(at(0, ['/music/New']));
    await d.drop(at(700 * 2, ['/music/New']));
    expect(paths()).toEqual([ALBUM[0], NEW]);
    expect(state().currentIndex).toBe(0);
    expect(h.bridge.callsOf('play_track')).toEqual([]);
  });

  it('in compact mode replaces the playlist wherever it lands', async () => {
    h.store.setState({ isCompact: true });
    const d = handler();
    await d.enter(at(0, [NEW]));
    d.over(at(70 * 2));
    expect(drag().zone).toBe('top');
    await d.drop(at(70 * 2, [NEW]));
    expect(paths()).toEqual([NEW]);
    expect(h.bridge.callsOf('play_track')).toHaveLength(1);
  });

  it.each([
    ['of an invalid drag', ['/music/notes.txt'], ['/music/notes.txt']],
    ['without paths', [NEW], undefined],
  ])('does nothing %s', async (_case, entered, dropped) => {
    const d = handler();
    await d.enter(at(0, entered));
    await d.drop(at(100, dropped));
    expect(paths()).toEqual([ALBUM[0]]);
    expect(h.commands().filter((c) => c.cmd !== 'check_playable_media' && !c.cmd.startsWith('plugin:window'))).toEqual(
      [],
    );
  });

  it('before the validity answer counts as invalid', async () => {
    const check = h.bridge.hold('check_playable_media');
    const d = handler();
    const entering = d.enter(at(0, [NEW]));
    await d.drop(at(100, [NEW]));
    check.release(0, true);
    await entering;
    expect(drag().isDragging).toBe(false);
    expect(paths()).toEqual([ALBUM[0]]);
  });

  it('logs a failure outside the commands and changes nothing', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    h.store.setState({
      appendPlaylist: () => {
        throw new TypeError('no playlist');
      },
    });
    const d = handler();
    await d.enter(at(0, [NEW]));
    await d.drop(at(700 * 2, [NEW]));
    expect(error).toHaveBeenCalledWith('Failed to parse drop', expect.any(TypeError));
    expect(paths()).toEqual([ALBUM[0]]);
    error.mockRestore();
  });
});

describe('listenToDragDrop', () => {
  it('answers the four drag events of the shell and stops when removed', async () => {
    const off = await listenToDragDrop(h.store, { measure: () => measure(), screenHeight: () => 1080 });
    h.bridge.deliver('calyphon://drag-enter', at(0, ['/music/New']));
    await settle();
    h.bridge.deliver('calyphon://drag-over', at(700 * 2));
    expect(drag()).toEqual({ isDragging: true, valid: true, zone: 'bottom' });
    h.bridge.deliver('calyphon://drag-drop', at(700 * 2, ['/music/New']));
    await settle();
    expect(state().playlist.map((e) => e.path)).toEqual([ALBUM[0], NEW]);
    h.bridge.deliver('calyphon://drag-enter', at(0, [NEW]));
    h.bridge.deliver('calyphon://drag-leave');
    expect(drag().isDragging).toBe(false);
    off();
    expect(h.bridge.listening()).toEqual([]);
  });
});
