import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../store';
import { defaultState } from '../store/defaults';
import { EqualizerPanel } from './EqualizerPanel';

let bridge: FakeBridge;
const state = () => useInterfaceStore.getState();
const slider = (name: string) => screen.getByRole('slider', { name }) as HTMLInputElement;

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
    expect((screen.getByRole('combobox', { name: 'Preset' }) as HTMLSelectElement).value).toBe('Custom');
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
    fireEvent.change(screen.getByRole('combobox', { name: 'Preset' }), { target: { value: 'Bass Boost' } });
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
    expect((screen.getByRole('combobox', { name: 'Preset' }) as HTMLSelectElement).disabled).toBe(true);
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
    const select = screen.getByRole('combobox', { name: 'Preset' }) as HTMLSelectElement;
    expect(select.value).toBe('Loudness');
    expect((screen.getByRole('option', { name: 'Loudness' }) as HTMLOptionElement).disabled).toBe(true);
  });
});
