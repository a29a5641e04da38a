import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { entries } from '../test/storeHarness';
import { AppRoot } from './AppRoot';

let bridge: FakeBridge;

const syncs = () => bridge.callsOf('plugin:event|emit').filter((a) => a.event === 'sync-settings');

async function mount() {
  render(<AppRoot />);
  await act(() => settle());
}

beforeEach(() => {
  bridge = installFakeBridge();
  bridge.answer('plugin:os|platform', 'linux');
  bridge.answer('plugin:window|inner_size', { width: 320, height: 490 });
  bridge.answer('plugin:window|scale_factor', 1);
  useInterfaceStore.setState({ ...defaultState(), playlist: entries('One', 'Two') });
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

describe('AppRoot in the main window', () => {
  it('marks the document and starts with the engine re-sync and a forced size request', async () => {
    await mount();
    const root = document.documentElement;
    expect(root.dataset).toMatchObject({
      windowType: 'main',
      platform: 'linux',
      theme: 'dark',
      windowFocused: 'true',
      appFocused: 'true',
    });
    expect(bridge.callsOf('set_volume')).toEqual([{ volume: 0.7 }]);
    expect(bridge.callsOf('plugin:window|set_size')).toEqual([{ label: 'main', value: { width: 320, height: 840 } }]);
    expect(document.getElementById('custom-theme-style')?.textContent).toContain('--background: #0f172a;');
  });

  it('follows the focus of this window and of the program', async () => {
    await mount();
    const root = document.documentElement;
    act(() => void window.dispatchEvent(new Event('blur')));
    expect(root.dataset.windowFocused).toBe('false');
    act(() => bridge.deliver('app-focus-changed', false));
    expect(root.dataset.appFocused).toBe('false');
    act(() => void window.dispatchEvent(new Event('focus')));
    expect(root.dataset.windowFocused).toBe('true');
  });

  it('mirrors "menu-always-on-top" without telling the other windows', async () => {
    await mount();
    bridge.clear();
    act(() => bridge.deliver('menu-always-on-top', true));
    await act(() => settle());
    expect(useInterfaceStore.getState().isAlwaysOnTop).toBe(true);
    expect(syncs()).toEqual([]);
    expect(bridge.callsOf('plugin:window|set_always_on_top')).toEqual([]);
  });

  it.each([
    [1, [{ path: '/music/Two.mp3' }]],
    [5, []],
    ['x', []],
  ])('"track-action-edit" with %s opens the tag editor for the entry, if any', async (index, opened) => {
    await mount();
    act(() => bridge.deliver('track-action-edit', index));
    await act(() => settle());
    expect(bridge.callsOf('open_tag_editor')).toEqual(opened);
  });

  it('answers the menu events for compact mode and settings', async () => {
    await mount();
    act(() => bridge.deliver('menu-compact-mode'));
    expect(useInterfaceStore.getState().isCompact).toBe(true);
    act(() => bridge.deliver('menu-settings'));
    await act(() => settle());
    expect(bridge.callsOf('open_settings_window')).toEqual([{}]);
  });

  it('asks for the window menu on a context-menu request that no inner view took', async () => {
    useInterfaceStore.setState({ isAlwaysOnTop: true });
    await mount();
    fireEvent.contextMenu(screen.getByLabelText('Artwork'));
    await act(() => settle());
    expect(bridge.callsOf('show_context_menu')).toEqual([{ isAlwaysOnTop: true, isCompact: false }]);
  });

  it('removes its listeners when it unmounts', async () => {
    const { unmount } = render(<AppRoot />);
    await act(() => settle());
    unmount();
    expect(bridge.listening()).toEqual([]);
  });
});

describe('window drag handles: the title bar and the compact bar', () => {
  const drags = () => bridge.callsOf('plugin:window|start_dragging');
  // A press, then moves on the window (the pointer may leave the bar), then the release.
  const press = (target: Element, moves: number[]) => {
    fireEvent.pointerDown(target, { button: 0, screenX: 100, screenY: 100 });
    for (const dx of moves) fireEvent.pointerMove(window, { screenX: 100 + dx, screenY: 100 });
    fireEvent.pointerUp(window);
  };
  const bars = [
    ['title bar', false, () => screen.getByText('Calyphon'), () => screen.getByTitle('Compact Mode'), true],
    ['compact bar', true, () => screen.getByText('One'), () => screen.getByTitle('Exit Compact Mode'), false],
  ] as const;

  it.each(bars)('the %s moves the window only past 5 px, once per press', async (_, compact, bar, button) => {
    useInterfaceStore.setState({ isCompact: compact, currentTrack: entries('One')[0] });
    await mount();
    press(bar(), [3, 5]);
    press(button(), [20]);
    await act(() => settle());
    expect(drags()).toEqual([]);
    press(bar(), [3, 6, 20, 40]);
    await act(() => settle());
    expect(drags()).toEqual([{ label: 'main' }]);
  });

  it.each(bars)(
    'a double-click on the %s switches the layout, one on its button does not',
    async (_, compact, bar, button, after) => {
      useInterfaceStore.setState({ isCompact: compact, currentTrack: entries('One')[0] });
      await mount();
      press(button(), []);
      fireEvent.doubleClick(button());
      expect(useInterfaceStore.getState().isCompact).toBe(compact);
      press(bar(), []);
      press(bar(), []);
      fireEvent.doubleClick(bar());
      await act(() => settle());
      expect(useInterfaceStore.getState().isCompact).toBe(after);
      expect(drags()).toEqual([]);
    },
  );
});

describe('a double-click on the buttons that switch the layout', () => {
  /** One click of a run as the web view delivers it: every event carries the run's click count. */
  const click = (target: Element, count: number) => {
    const init = { button: 0, detail: count, screenX: 100, screenY: 100 };
    fireEvent.pointerDown(target, init);
    fireEvent.mouseDown(target, init);
    fireEvent.pointerUp(target, init);
    fireEvent.mouseUp(target, init);
    fireEvent.click(target, init);
    if (count === 2) fireEvent.doubleClick(target, init);
  };

  // The second click lands where the button was, on the other layout: the compact bar's title,
  // the artwork under the title bar.
  it.each([
    ['Compact Mode', false, () => screen.getByText('One')],
    ['Exit Compact Mode', true, () => screen.getByLabelText('Artwork')],
  ] as const)('"%s" switches once, and its second click reaches nothing beneath', async (title, compact, beneath) => {
    useInterfaceStore.setState({ isCompact: compact, currentTrack: { ...entries('One')[0], lyrics: 'words' } });
    await mount();
    click(screen.getByTitle(title), 1);
    click(beneath(), 2);
    await act(() => settle());
    const state = useInterfaceStore.getState();
    expect([state.isCompact, state.isLyricsOpen]).toEqual([!compact, false]);
    // A double-click of its own on the bar still switches back.
    const bar = compact ? screen.getByText('Calyphon') : screen.getByText('One');
    click(bar, 1);
    click(bar, 2);
    expect(useInterfaceStore.getState().isCompact).toBe(compact);
  });
});

describe('PlayerControls', () => {
  it('cycles repeat off, all, one, off with the tooltip following', async () => {
    await mount();
    const titles: string[] = [];
    for (let i = 0; i < 3; i++) {
      const button = screen.getByTitle(/^Repeat: /);
      fireEvent.click(button);
      titles.push(screen.getByTitle(/^Repeat: /).title);
    }
    expect(titles).toEqual(['Repeat: all', 'Repeat: one', 'Repeat: off']);
  });

  it('a quick drag of the seek bar ends where it was released, outside the bar too, then follows playback again', async () => {
    const [first] = entries('One');
    useInterfaceStore.setState({ currentTrack: first, currentIndex: 0, currentTime: 3 });
    await mount();
    const bar = screen.getAllByLabelText('Seek')[0];
    fireEvent.pointerDown(bar, { button: 0 });
    fireEvent.change(bar, { target: { value: '10' } });
    fireEvent.change(bar, { target: { value: '20' } });
    expect(screen.getByText('0:20')).toBeTruthy();
    fireEvent.pointerUp(window);
    await act(() => settle());
    expect(bridge.callsOf('seek_track')).toEqual([{ seconds: 10 }, { seconds: 20 }]);
    act(() => useInterfaceStore.setState({ currentTime: 95 }));
    expect(screen.getByText('1:35')).toBeTruthy();
  });

  it('highlights the volume group for 2 s after a change from elsewhere, not on opening', async () => {
    vi.useFakeTimers();
    try {
      render(<AppRoot />);
      await act(() => vi.advanceTimersByTimeAsync(0));
      const group = () => screen.getByLabelText('Volume').closest('[data-active]')!;
      expect(group().getAttribute('data-active')).toBe('false');
      act(() => useInterfaceStore.setState({ volume: 0.4 }));
      expect(group().getAttribute('data-active')).toBe('true');
      await act(() => vi.advanceTimersByTimeAsync(1500));
      act(() => useInterfaceStore.setState({ volume: 0.5 }));
      await act(() => vi.advanceTimersByTimeAsync(1999));
      expect(group().getAttribute('data-active')).toBe('true');
      await act(() => vi.advanceTimersByTimeAsync(1));
      expect(group().getAttribute('data-active')).toBe('false');
    } finally {
      vi.useRealTimers();
    }
  });
});
