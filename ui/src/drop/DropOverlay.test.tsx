import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import type { DragZone } from '../store/types';
import { installFakeLibrary } from '../test/fakeLibrary';
import { AppRoot } from '../views/AppRoot';
import { DropOverlay } from './DropOverlay';
import { overlayView } from './overlayView';

describe('overlayView', () => {
  it.each([
    ['no drag', false, false, null, null],
    ['drag entered, no answer or movement yet', true, false, null, { kind: 'zones', active: 'top' }],
    ['valid, before any movement', true, true, null, { kind: 'zones', active: 'top' }],
    ['valid over the lower zone', true, true, 'bottom', { kind: 'zones', active: 'bottom' }],
    ['moved without a positive answer', true, false, 'top', { kind: 'invalid' }],
  ] as const)('%s', (_case, dragging, valid, zone, view) => {
    expect(overlayView(dragging, valid, zone as DragZone)).toEqual(view);
  });
});

describe('DropOverlay', () => {
  const show = (isDragging: boolean, dragValid: boolean, dragHoverZone: DragZone) =>
    act(() => useInterfaceStore.setState({ isDragging, dragValid, dragHoverZone }));
  const activeZones = () =>
    [...document.querySelectorAll('[data-zone]')]
      .filter((z) => z.getAttribute('data-active') === 'true')
      .map((z) => z.getAttribute('data-zone'));

  beforeEach(() => useInterfaceStore.setState(defaultState()));
  afterEach(cleanup);

  it('draws nothing without a drag and both zones with the hovered one active during one', () => {
    render(<DropOverlay />);
    expect(screen.queryByLabelText('Drop files')).toBeNull();
    show(true, true, 'bottom');
    expect(screen.getByText('Play Now')).toBeTruthy();
    expect(screen.getByText('Appends to the current playlist')).toBeTruthy();
    expect(activeZones()).toEqual(['bottom']);
    show(true, true, null);
    expect(activeZones()).toEqual(['top']);
  });

  it.each([
    ['the zones', true, 'top'],
    ['the red panel', false, 'top'],
  ] as const)('fades out with %s when the drag ends', async (_what, valid, zone) => {
    render(<DropOverlay />);
    show(true, valid, zone);
    const layer = screen.getByLabelText('Drop files');
    show(false, false, null);
    expect(screen.queryByLabelText('Drop files')).toBe(layer);
    await waitFor(() => expect(screen.queryByLabelText('Drop files')).toBeNull(), { timeout: 5000 });
  });

  // Tailwind's named blur steps moved between versions (sm is 8 px now); the sizes are spelt out.
  it.each([
    ['an inactive zone', true, 'bottom', '[data-zone="top"]', 4],
    ['the red panel', false, 'top', '[role="alert"]', 12],
  ] as const)('blurs what lies under %s by its own radius', (_what, valid, zone, selector, px) => {
    render(<DropOverlay />);
    show(true, valid, zone);
    const blur = document.querySelector(selector)!.className.match(/backdrop-blur-\[(\d+)px\]/);
    expect(Number(blur?.[1])).toBe(px);
  });

  it('shows the red panel once the pointer moved without a positive answer', () => {
    render(<DropOverlay />);
    show(true, false, 'top');
    expect(screen.getByRole('alert').textContent).toContain('Unsupported Media');
    expect(screen.getByText('Drop valid audio files (.mp3, .flac, etc.) to play.')).toBeTruthy();
  });
});

describe('opening and dropping files in the main window', () => {
  let bridge: FakeBridge;
  const ALBUM = ['/music/Album/a.mp3', '/music/Album/b.mp3'];

  beforeEach(() => {
    bridge = installFakeBridge();
    installFakeLibrary(bridge, { folders: { '/music/Album': ['a.mp3', 'b.mp3'] } });
    bridge.answer('plugin:os|platform', 'linux');
    bridge.answer('plugin:window|inner_size', { width: 640, height: 1680 });
    bridge.answer('plugin:window|scale_factor', 2);
    Object.defineProperty(window.screen, 'height', { value: 1080, configurable: true });
    useInterfaceStore.setState(defaultState());
  });
  afterEach(() => {
    cleanup();
    bridge.uninstall();
  });

  it('plays a file the desktop opened, with its folder', async () => {
    render(<AppRoot />);
    await act(() => settle());
    act(() => bridge.deliver('file-opened', [ALBUM[1]]));
    await act(() => settle());
    expect(useInterfaceStore.getState().playlist.map((e) => e.path)).toEqual(ALBUM);
    expect(bridge.callsOf('play_track')).toEqual([{ path: ALBUM[1], startTime: null, endTime: null }]);
  });

  it('shows the overlay while files are dragged over it and appends a drop on the lower zone', async () => {
    render(<AppRoot />);
    await act(() => settle());
    act(() => bridge.deliver('calyphon://drag-enter', { paths: ['/music/Album'], position: { x: 0, y: 0 } }));
    await act(() => settle());
    act(() => bridge.deliver('calyphon://drag-over', { position: { x: 0, y: 1200 } }));
    expect(screen.getByText('Add to Queue').closest('[data-zone]')?.getAttribute('data-active')).toBe('true');
    act(() => bridge.deliver('calyphon://drag-drop', { paths: ['/music/Album'], position: { x: 0, y: 1200 } }));
    await act(() => settle());
    await waitFor(() => expect(screen.queryByLabelText('Drop files')).toBeNull(), { timeout: 5000 });
    expect(useInterfaceStore.getState().playlist.map((e) => e.path)).toEqual(ALBUM);
    expect(bridge.callsOf('play_track')).toEqual([]);
  });
});
