import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { EqualizerPanel } from './EqualizerPanel';

let bridge: FakeBridge;
const state = () => useInterfaceStore.getState();
const slider = (name: string) => screen.getByRole('slider', { name }) as HTMLInputElement;
const presetBox = () => screen.getByRole('combobox', { name: 'Preset' }) as HTMLButtonElement;

async function mount() {
  render(<EqualizerPanel backdrop={null} />);
  await act(() => settle());
}

beforeEach(() => {
  bridge = installFakeBridge();
  useInterfaceStore.setState({ ...defaultState(), isEqOpen: true });
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
  vi.useRealTimers();
});

describe('EqualizerPanel', () => {
  it('shows gains in dB: 0.1 at the bottom, 1 in the middle', async () => {
    useInterfaceStore.setState({ preampGain: 0.1 });
    await mount();
    expect(slider('Preamp').value).toBe('-20');
    expect(slider('32 Hz').value).toBe('0');
    expect(screen.getAllByText('-20.0')).toHaveLength(1);
    expect(screen.getAllByText('0.0')).toHaveLength(10);
  });

  it('a dragged band sends its linear gain and turns the selector to "Custom"', async () => {
    useInterfaceStore.setState({ activeEqPreset: 'Rock' });
    await mount();
    fireEvent.change(slider('250 Hz'), { target: { value: '6' } });
    await act(() => settle());
    expect(bridge.callsOf('update_eq')).toEqual([{ index: 3, gain: expect.closeTo(1.9953, 4) }]);
    expect(presetBox().textContent).toBe('Custom');
  });

  // The bar is the travel: 32 px above its centre is +10 dB, and the drag follows the pointer.
  it('a press and drag set the value under the pointer', async () => {
    await mount();
    const input = slider('125 Hz');
    const bar = input.closest<HTMLElement>('[data-eq-bar]')!;
    bar.getBoundingClientRect = () => ({
      top: 100,
      height: 128,
      bottom: 228,
      left: 0,
      right: 4,
      width: 4,
      x: 0,
      y: 100,
      toJSON() {},
    });
    fireEvent.pointerDown(input, { button: 0, clientY: 164 - 32 });
    await act(() => settle());
    fireEvent.pointerMove(window, { clientY: 164 + 16 });
    fireEvent.pointerUp(window, {});
    await act(() => settle());
    const gains = bridge
      .callsOf('update_eq')
      .map((a) => Math.round(20 * Math.log10((a as { gain: number }).gain) * 10) / 10);
    expect(gains).toEqual([10, -5]);
  });

  it.each([
    ['a band', '1000 Hz', 'update_eq', { index: 5, gain: 1 }],
    ['the preamp', 'Preamp', 'set_preamp', { gain: 1 }],
  ])('a double click on %s sets it back to 0 dB', async (_, name, cmd, args) => {
    useInterfaceStore.setState({ preampGain: 2, eqGains: Array(10).fill(2) });
    await mount();
    fireEvent.doubleClick(slider(name));
    await act(() => settle());
    expect(bridge.callsOf(cmd)).toEqual([args]);
  });

  it('choosing a preset applies it; reset and close reach the store', async () => {
    useInterfaceStore.setState({ preampGain: 0.5 });
    await mount();
    fireEvent.click(presetBox());
    fireEvent.click(screen.getByRole('option', { name: 'Bass Boost' }));
    await act(() => settle());
    expect(bridge.callsOf('update_eq')).toHaveLength(10);
    expect(state().toast?.message).toBe('EQ: Bass Boost');
    fireEvent.click(screen.getByTitle('Reset to Flat'));
    await act(() => settle());
    expect([state().preampGain, state().activeEqPreset]).toEqual([1, 'Flat']);
    fireEvent.click(screen.getByRole('button', { name: 'Close' }));
    expect(state().isEqOpen).toBe(false);
  });

  it('while off: the switch reads "OFF", the selector and bands are disabled and the sliders greyed', async () => {
    useInterfaceStore.setState({ isEqEnabled: false });
    await mount();
    expect(presetBox().disabled).toBe(true);
    expect(slider('64 Hz').disabled).toBe(true);
    expect(screen.getByRole('group', { name: 'Sliders' }).className).toContain('pointer-events-none');
    fireEvent.click(screen.getByRole('button', { name: 'OFF' }));
    await act(() => settle());
    expect(bridge.callsOf('toggle_eq')).toEqual([{ enabled: true }]);
    screen.getByRole('button', { name: 'ON' });
    expect(slider('64 Hz').disabled).toBe(false);
  });

  it('a stored preset the table does not have is shown as it is', async () => {
    useInterfaceStore.setState({ activeEqPreset: 'Loudness' });
    await mount();
    expect(presetBox().textContent).toBe('Loudness');
    fireEvent.click(presetBox());
    expect(screen.queryByRole('option', { name: 'Loudness' })).toBeNull();
  });

  // Drawn by the page, so its colours are the panel's: white on #0f172a, not the toolkit's popup.
  it("the preset list is the page's own, white on #0f172a, and works from the keyboard", async () => {
    useInterfaceStore.setState({ activeEqPreset: 'Rock' });
    await mount();
    expect(document.querySelector('select')).toBeNull();
    presetBox().focus();
    fireEvent.keyDown(presetBox(), { key: 'ArrowDown' });
    const list = screen.getByRole('listbox');
    expect(list.className).toContain('bg-[#0f172a]');
    const options = screen.getAllByRole('option');
    expect(options.map((o) => o.textContent)).toEqual([
      'Flat',
      'Bass Boost',
      'Treble Boost',
      'Rock',
      'Pop',
      'Jazz',
      'Classical',
      'Electronic',
      'Vocal Boost',
      'Custom',
    ]);
    expect(options.every((o) => o.className.includes('text-white'))).toBe(true);
    // Opened on the active preset; two down and Enter choose Jazz.
    fireEvent.keyDown(presetBox(), { key: 'ArrowDown' });
    fireEvent.keyDown(presetBox(), { key: 'ArrowDown' });
    fireEvent.keyDown(presetBox(), { key: 'Enter' });
    await act(() => settle());
    expect(state().activeEqPreset).toBe('Jazz');
    expect(screen.queryByRole('listbox')).toBeNull();
    // Escape closes without choosing; End then Space chooses the last row.
    fireEvent.keyDown(presetBox(), { key: 'Enter' });
    fireEvent.keyDown(presetBox(), { key: 'Escape' });
    expect(screen.queryByRole('listbox')).toBeNull();
    fireEvent.keyDown(presetBox(), { key: ' ' });
    fireEvent.keyDown(presetBox(), { key: 'End' });
    fireEvent.keyDown(presetBox(), { key: ' ' });
    await act(() => settle());
    expect(state().activeEqPreset).toBe('Custom');
  });
  it('goes to the preset that the letters typed start, in the open list and on the closed selector', async () => {
    useInterfaceStore.setState({ activeEqPreset: 'Rock' });
    await mount();
    presetBox().focus();
    // Each word typed after a pause: the events' time is the clock's.
    vi.useFakeTimers({ toFake: ['Date'] });
    const type = (keys: string) => {
      vi.setSystemTime(Date.now() + 1500);
      for (const key of keys) fireEvent.keyDown(presetBox(), { key });
    };
    const highlighted = () => document.getElementById(presetBox().getAttribute('aria-activedescendant')!)?.textContent;
    fireEvent.keyDown(presetBox(), { key: 'Enter' });
    const seen = [];
    // One letter steps through the presets it starts; a word goes to the one it names.
    for (const keys of ['j', 'c', 'c', 'c', 'vo', 'x']) {
      type(keys);
      seen.push([keys, highlighted()]);
    }
    expect(seen).toEqual([
      ['j', 'Jazz'],
      ['c', 'Classical'],
      ['c', 'Custom'],
      ['c', 'Classical'],
      ['vo', 'Vocal Boost'],
      ['x', 'Vocal Boost'],
    ]);
    fireEvent.keyDown(presetBox(), { key: 'Escape' });
    // Closed, as a select: the letter chooses, a space inside a word is part of it.
    type('e');
    await act(() => settle());
    expect(state().activeEqPreset).toBe('Electronic');
    type('bass b');
    await act(() => settle());
    expect([state().activeEqPreset, screen.queryByRole('listbox')]).toEqual(['Bass Boost', null]);
  });
});
