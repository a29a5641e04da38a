import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import type { DragZone } from '../store/types';
import { installFakeLibrary } from '../test/fakeLibrary';
import { AppRoot } from '../views/AppRoot';
import { DropBackdrop, DropOverlay } from './DropOverlay';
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

  // The web view paints no backdrop filter without compositing: the view beneath is drawn through
  // a blur where a panel blurs it, blended as the panel's own blur under its opacity would show.
  it.each([
    ['no drag', false, false, null, null],
    ['the upper zone, inactive', true, true, 'bottom', { px: [4, 4], y: 0, height: 0.5, mix: 0.375 }],
    ['the lower zone, inactive', true, true, 'top', { px: [4, 4], y: 0.5, height: 0.5, mix: 0.375 }],
    ['the red panel', true, false, 'top', { px: [12, 12], y: 0, height: 1, mix: 1 }],
  ] as const)('blurs the view beneath %s by its radius, and nothing else', (_what, dragging, valid, zone, blur) => {
    const realRect = HTMLElement.prototype.getBoundingClientRect;
    HTMLElement.prototype.getBoundingClientRect = () => ({ width: 320, height: 490 }) as DOMRect;
    try {
      render(
        <>
          <DropOverlay />
          <DropBackdrop>
            <p>beneath</p>
          </DropBackdrop>
        </>,
      );
      show(dragging, valid, zone);
      const backdrop = screen.getByTestId('blur-beneath');
      const id = backdrop.style.filter.match(/url\("?#([^")]+)/)?.[1];
      const filter = id ? document.getElementById(id) : null;
      const region = filter?.querySelector('feFlood');
      const drawn = filter &&
        region && {
          px: filter
            .querySelector('feGaussianBlur')!
            .getAttribute('stdDeviation')!
            .split(' ')
            .map((f, i) => Math.round(Number(f) * [320, 490][i])),
          y: Number(region.getAttribute('y')),
          height: Number(region.getAttribute('height')),
          mix: Number(Number(filter.querySelector('feComposite')!.getAttribute('k2')).toFixed(3)),
        };
      expect(drawn ?? null).toEqual(blur);
      const backdropFilters = [...document.querySelectorAll('[aria-label="Drop files"] *')].filter((e) =>
        e.className.toString().includes('backdrop-blur'),
      );
      expect(backdropFilters).toEqual([]);
    } finally {
      HTMLElement.prototype.getBoundingClientRect = realRect;
    }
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
