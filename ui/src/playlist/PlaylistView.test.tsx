import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { fileTrack } from '../test/fakeLibrary';
import { entries } from '../test/storeHarness';
import { MainWindow } from '../views/MainWindow';
import { PlaylistView } from './PlaylistView';

let bridge: FakeBridge;
const LIST = entries('Intro', 'Second', 'Third');

const row = (name: string) => screen.getByText(name).closest('[data-entry-id]') as HTMLElement;
const press = (el: HTMLElement, dx: number, dy: number) => {
  fireEvent.pointerDown(el, { button: 0, clientX: 20, clientY: 20 });
  fireEvent.pointerUp(el, { button: 0, clientX: 20 + dx, clientY: 20 + dy });
};
const menus = () => bridge.calls.filter((c) => c.cmd.startsWith('show_')).map((c) => [c.cmd, c.args]);

beforeEach(() => {
  bridge = installFakeBridge();
  bridge.answer('get_track_metadata', ({ path }: Record<string, unknown>) => fileTrack(String(path)));
  useInterfaceStore.setState({
    ...defaultState(),
    playlist: LIST,
    currentIndex: 0,
    currentTrack: LIST[0],
    isPlaying: false,
  });
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

describe('PlaylistView contents', () => {
  it.each([
    [1, '1 Tracks'],
    [3, '3 Tracks'],
  ])('counts %i entries as "%s"', (n, text) => {
    useInterfaceStore.setState({ playlist: LIST.slice(0, n) });
    render(<PlaylistView />);
    expect(screen.getByText(text)).toBeTruthy();
    expect(screen.getAllByRole('button', { name: 'Add Tracks' })).toHaveLength(1);
  });

  it('shows the empty state and a disabled save button for an empty playlist', () => {
    useInterfaceStore.setState({ playlist: [], currentIndex: -1, currentTrack: null });
    render(<PlaylistView />);
    expect(screen.getByText('0 Tracks')).toBeTruthy();
    expect((screen.getByRole('button', { name: 'Save Playlist (.m3u)' }) as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByText('Open Folder')).toBeTruthy();
    expect(document.querySelector('[data-entry-id]')).toBeNull();
  });

  it('marks the current row and shows the level meter in place of its number only while playing', () => {
    render(<PlaylistView />);
    expect(row('Intro').getAttribute('aria-current')).toBe('true');
    expect(row('Second').getAttribute('aria-current')).toBeNull();
    expect(row('Intro').textContent).toContain('1');
    expect(screen.getAllByText('Unknown Artist')).toHaveLength(3);
    act(() => useInterfaceStore.setState({ isPlaying: true }));
    expect(screen.getByLabelText('Playing')).toBeTruthy();
    expect(row('Intro').textContent).not.toMatch(/^1/);
    act(() => useInterfaceStore.setState({ isPlaying: false }));
    expect(screen.queryByLabelText('Playing')).toBeNull();
  });
});

describe('clicking a row', () => {
  it.each([
    ['a press that moves 3 px plays the entry', 3, 0, true],
    ['a press that moves 4 px does not', 0, 4, false],
  ])('%s', async (_case, dx, dy, plays) => {
    render(<PlaylistView />);
    press(row('Second'), dx, dy);
    await act(() => settle());
    expect(useInterfaceStore.getState().currentIndex).toBe(plays ? 1 : 0);
  });

  it('a release of another button, or without a press, plays nothing', async () => {
    render(<PlaylistView />);
    fireEvent.pointerUp(row('Second'), { button: 0, clientX: 20, clientY: 20 });
    fireEvent.pointerDown(row('Second'), { button: 0, clientX: 20, clientY: 20 });
    fireEvent.pointerUp(row('Second'), { button: 2, clientX: 20, clientY: 20 });
    fireEvent.pointerUp(row('Second'), { button: 0, clientX: 20, clientY: 20 });
    await act(() => settle());
    expect(useInterfaceStore.getState().currentIndex).toBe(0);
  });

  it('ignores the click that closes a native menu, not one after it', async () => {
    const now = vi.spyOn(Date, 'now').mockReturnValue(1_000_000);
    render(<PlaylistView />);
    fireEvent.contextMenu(row('Third'));
    await act(() => settle());
    now.mockReturnValue(1_000_149);
    press(row('Second'), 0, 0);
    await act(() => settle());
    expect(useInterfaceStore.getState().currentIndex).toBe(0);
    now.mockReturnValue(1_000_150);
    press(row('Second'), 0, 0);
    await act(() => settle());
    expect(useInterfaceStore.getState().currentIndex).toBe(1);
  });
});

describe('a long playlist', () => {
  const LONG = entries(...Array.from({ length: 10_000 }, (_, i) => `Track ${i}`));
  const made = () => [...document.querySelectorAll<HTMLElement>('[data-entry-id]')].map((r) => r.textContent);

  it('makes only the rows in view, and the rows of where the list is scrolled to', () => {
    useInterfaceStore.setState({ playlist: LONG, currentIndex: 0, currentTrack: LONG[0] });
    render(<PlaylistView />);
    expect(screen.getByText('10000 Tracks')).toBeTruthy();
    expect(made().length).toBeLessThan(50);
    expect(screen.getByText('Track 0')).toBeTruthy();
    const list = row('Track 0').parentElement!.parentElement!;
    Object.defineProperty(list, 'scrollTop', { configurable: true, value: 5_000 * 40 });
    fireEvent.scroll(list);
    expect(made().length).toBeLessThan(50);
    expect(screen.queryByText('Track 0')).toBeNull();
    expect(row('Track 5000').style.transform).toBe('translateY(200000px)');
  });

  it('scrolls to a current row that is far out of view', () => {
    vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(400);
    const scroll = vi.spyOn(Element.prototype, 'scrollTo').mockImplementation(() => {});
    vi.useFakeTimers();
    try {
      useInterfaceStore.setState({ playlist: LONG, currentIndex: 0, currentTrack: LONG[0] });
      render(<PlaylistView />);
      act(() => useInterfaceStore.setState({ currentIndex: 7_000, currentTrack: LONG[7_000] }));
      act(() => vi.advanceTimersByTime(100));
      expect(scroll.mock.calls).toEqual([[{ top: 7_001 * 40 - 400, behavior: 'smooth' }]]);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('dragging a row', () => {
  it('moves the row each time it passes half a neighbour, keeps the current entry, and plays nothing', async () => {
    render(<PlaylistView />);
    fireEvent.pointerDown(row('Intro'), { button: 0, clientX: 20, clientY: 20 });
    fireEvent.pointerMove(window, { clientX: 20, clientY: 23 });
    expect(useInterfaceStore.getState().playlist.map((e) => e.name)).toEqual(['Intro', 'Second', 'Third']);
    fireEvent.pointerMove(window, { clientX: 20, clientY: 20 + 45 });
    expect(useInterfaceStore.getState().playlist.map((e) => e.name)).toEqual(['Second', 'Intro', 'Third']);
    expect(row('Intro').style.transform).toBe('translateY(45px)');
    fireEvent.pointerMove(window, { clientX: 20, clientY: 20 + 85 });
    expect(useInterfaceStore.getState().playlist.map((e) => e.name)).toEqual(['Second', 'Third', 'Intro']);
    fireEvent.pointerUp(row('Intro'), { button: 0, clientX: 20, clientY: 20 + 85 });
    fireEvent.pointerUp(window, { button: 0, clientX: 20, clientY: 20 + 85 });
    await act(() => settle());
    expect(useInterfaceStore.getState().currentIndex).toBe(2);
    expect(useInterfaceStore.getState().currentTrack?.name).toBe('Intro');
    expect(bridge.callsOf('play_track')).toEqual([]);
    expect(row('Intro').style.transform).toBe('translateY(80px)');
  });
});

describe('context menus in the main window', () => {
  beforeEach(() => useInterfaceStore.setState({ isPlaylistOpen: true, isCompact: false }));

  it('a row opens its own menu with its position and name', async () => {
    render(<MainWindow />);
    fireEvent.contextMenu(screen.getByText('Second'));
    await act(() => settle());
    expect(menus()).toEqual([['show_track_context_menu', { index: 1, name: 'Second' }]]);
  });

  it('the list background opens the playlist menu', async () => {
    render(<MainWindow />);
    fireEvent.contextMenu(row('Second').parentElement as HTMLElement);
    await act(() => settle());
    expect(menus()).toEqual([['show_playlist_context_menu', {}]]);
  });

  it.each([
    ['the header', LIST, () => screen.getByText('3 Tracks')],
    ['the empty state', [], () => screen.getByText('Open Folder')],
  ])('%s leaves the event to the window menu', async (_case, playlist, target) => {
    useInterfaceStore.setState({ playlist, currentIndex: playlist.length ? 0 : -1, currentTrack: playlist[0] ?? null });
    render(<MainWindow />);
    fireEvent.contextMenu(target());
    await act(() => settle());
    expect(menus().map(([cmd]) => cmd)).toEqual(['show_context_menu']);
  });
});

describe('while shown', () => {
  it('answers the playlist menu choices that need a dialog, and stops once hidden', async () => {
    useInterfaceStore.setState({ isPlaylistOpen: true });
    render(<MainWindow />);
    await act(() => settle());
    bridge.answer('plugin:dialog|open', null);
    act(() => bridge.deliver('playlist-action-add'));
    act(() => bridge.deliver('playlist-action-load'));
    await act(() => settle());
    expect(bridge.callsOf('plugin:dialog|open').map((a) => a.title)).toEqual(['Select Music Tracks', 'Load Playlist']);
    act(() => useInterfaceStore.setState({ isPlaylistOpen: false }));
    await act(() => settle());
    expect(bridge.listening()).not.toContain('playlist-action-add');
    expect(bridge.listening()).not.toContain('playlist-action-load');
  });

  describe('scrolling the list to the current row', () => {
    // Rows 40 px high, stacked from the top of a list 80 px high.
    const ROW = 40;
    let scroll: ReturnType<typeof vi.spyOn>;
    beforeEach(() => {
      vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockImplementation(function (this: HTMLElement) {
        const top =
          Math.max(
            0,
            LIST.findIndex((e) => e.id === this.dataset.entryId),
          ) * ROW;
        return {
          top,
          bottom: top + ROW,
          left: 0,
          right: 320,
          width: 320,
          height: ROW,
          x: 0,
          y: top,
          toJSON: () => ({}),
        };
      });
      vi.spyOn(HTMLElement.prototype, 'offsetHeight', 'get').mockReturnValue(ROW);
      vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(2 * ROW);
      scroll = vi.spyOn(Element.prototype, 'scrollTo').mockImplementation(() => {});
      vi.useFakeTimers();
    });
    afterEach(() => {
      vi.useRealTimers();
      vi.unstubAllGlobals();
    });
    const current = (index: number) =>
      act(() => useInterfaceStore.setState({ currentIndex: index, currentTrack: LIST[index] }));
    const wait = (ms: number) => act(() => vi.advanceTimersByTime(ms));

    it('100 ms after the list appears and after each change, once for a quick succession', () => {
      useInterfaceStore.setState({ currentIndex: 2, currentTrack: LIST[2] });
      render(<PlaylistView />);
      wait(99);
      expect(scroll).not.toHaveBeenCalled();
      wait(1);
      expect(scroll.mock.calls).toEqual([[{ top: ROW, behavior: 'smooth' }]]);
      scroll.mockClear();
      current(1); // in view of the unscrolled list: no movement
      wait(100);
      expect(scroll).not.toHaveBeenCalled();
      current(0);
      wait(50);
      current(2);
      wait(99);
      expect(scroll).not.toHaveBeenCalled();
      wait(1);
      expect(scroll.mock.calls).toEqual([[{ top: ROW, behavior: 'smooth' }]]);
    });

    it('waits until the growing list has kept its size for 100 ms', () => {
      const resized: (() => void)[] = [];
      vi.stubGlobal(
        'ResizeObserver',
        class {
          constructor(callback: () => void) {
            resized.push(callback);
          }
          observe() {}
          disconnect() {}
        },
      );
      useInterfaceStore.setState({ currentIndex: 2, currentTrack: LIST[2] });
      render(<PlaylistView />);
      wait(60);
      act(() => resized.forEach((grew) => grew()));
      wait(60);
      expect(scroll).not.toHaveBeenCalled();
      wait(40);
      expect(scroll).toHaveBeenCalledTimes(1);
    });
  });
});
