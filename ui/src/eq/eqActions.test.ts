import { afterEach, describe, expect, it, vi } from 'vitest';
import { BridgeError } from '../bridge/fake';
import { makeHarness, type Harness } from '../test/storeHarness';

let h: Harness;
afterEach(() => h?.bridge.uninstall());
const state = () => h.store.getState();

describe('equaliser actions', () => {
  it('a preset sends ten band commands in order and toasts "(OFF)" while the equaliser is off', async () => {
    h = makeHarness();
    h.store.setState({ isEqEnabled: false });
    await state().setEqPreset('Bass Boost');
    const bands = h.bridge.callsOf('update_eq');
    expect(bands.map((b) => b.index)).toEqual([0, 1, 2, 3, 4, 5, 6, 7, 8, 9]);
    expect(bands[0].gain).toBeCloseTo(1.9953, 4);
    expect(bands.slice(4).map((b) => b.gain)).toEqual([1, 1, 1, 1, 1, 1]);
    expect(state().toast).toEqual({ message: 'EQ: Bass Boost (OFF)', iconType: 'eq' });
    expect(h.syncs()).toEqual([{ eqGains: state().eqGains, activeEqPreset: 'Bass Boost' }]);
  });

  it('a moved band becomes "Custom", and "Custom" brings that curve back after "Flat"', async () => {
    h = makeHarness();
    await state().setEqPreset('Rock');
    await state().updateEqGain(3, 2);
    expect(state().activeEqPreset).toBe('Custom');
    const shaped = state().eqGains;
    await state().setEqPreset('Flat');
    await state().setEqPreset('Custom');
    expect(state().eqGains).toEqual(shaped);
    expect(shaped[3]).toBe(2);
  });

  it.each([
    ['Custom', 'next', 'Flat'],
    ['Flat', 'prev', 'Custom'],
    ['Unknown', 'next', 'Flat'],
    ['Unknown', 'prev', 'Vocal Boost'],
  ] as const)('from %s, %s gives %s', async (from, way, to) => {
    h = makeHarness();
    h.store.setState({ activeEqPreset: from });
    await (way === 'next' ? state().nextEqPreset() : state().prevEqPreset());
    expect(state().activeEqPreset).toBe(to);
  });

  it('resetEq sets the preamp to 1 in every window and applies Flat, keeping the switch and the Custom curve', async () => {
    h = makeHarness();
    const custom = [2, 1, 1, 1, 1, 1, 1, 1, 1, 1];
    h.store.setState({ preampGain: 0.5, isEqEnabled: false, customEqGains: custom, activeEqPreset: 'Rock' });
    await state().resetEq();
    expect([state().preampGain, state().isEqEnabled, state().customEqGains, state().activeEqPreset]).toEqual([
      1,
      false,
      custom,
      'Flat',
    ]);
    expect(h.syncs()).toEqual([{ preampGain: 1 }, { eqGains: Array(10).fill(1), activeEqPreset: 'Flat' }]);
  });

  it('a band failing mid-preset skips the later bands; a failed preamp reset applies no "Flat"', async () => {
    h = makeHarness();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer('update_eq', (args: Record<string, unknown>) =>
      args.index === 2 ? new BridgeError('busy') : null,
    );
    await state().setEqPreset('Rock');
    expect(h.bridge.callsOf('update_eq').map((b) => b.index)).toEqual([0, 1, 2]);
    expect(state().activeEqPreset).toBe('Rock');
    h.bridge.answer('set_preamp', new BridgeError('engine gone'));
    h.bridge.clear();
    await state().resetEq();
    expect([state().preampGain, state().activeEqPreset, h.commands()]).toEqual([
      1,
      'Rock',
      [{ cmd: 'set_preamp', args: { gain: 1 } }],
    ]);
  });

  it('a failed band command keeps the change here and sends nothing; an unknown preset does nothing', async () => {
    h = makeHarness();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer('update_eq', new BridgeError('engine gone'));
    await state().updateEqGain(0, 0.5);
    expect(state().eqGains[0]).toBe(0.5);
    expect(h.syncs()).toEqual([]);
    await state().setEqPreset('Loudness');
    expect([state().activeEqPreset, state().toast]).toEqual(['Custom', null]);
  });
});
