// The equaliser's store actions: every change reaches the engine and the other windows.
import { FAILED, invoke, logged } from '../bridge';
import type { ActionContext } from '../store/context';
import { sendSync } from '../store/sync';
import type { SharedActions } from '../store/sharedActions';
import type { InterfaceState } from '../store/types';
import { presetGains, steppedPreset } from './presets';

export interface EqActions {
  setEqPreset(name: string): Promise<void>;
  nextEqPreset(): Promise<void>;
  prevEqPreset(): Promise<void>;
  updateEqGain(band: number, gain: number): Promise<void>;
  setPreampGain(gain: number): Promise<void>;
  setEqEnabled(enabled: boolean): Promise<void>;
  resetEq(): Promise<void>;
}

const updating = <T>(call: Promise<T> | (() => Promise<T>)) => logged('Failed to update equalizer:', call);

export function eqActions({ set, get }: ActionContext<InterfaceState & SharedActions>): EqActions {
  const actions: EqActions = {
    async setEqPreset(name) {
      const gains = presetGains(name, get().customEqGains);
      if (!gains) return;
      set({ eqGains: gains, activeEqPreset: name });
      get().showToast(`EQ: ${name}${get().isEqEnabled ? '' : ' (OFF)'}`, 'eq');
      sendSync({ eqGains: gains, activeEqPreset: name });
      // One band at a time, in order: the engine applies each as it comes.
      await updating(async () => {
        for (let index = 0; index < gains.length; index++) await invoke('update_eq', { index, gain: gains[index] });
      });
    },
    nextEqPreset: () => actions.setEqPreset(steppedPreset(get().activeEqPreset, 1)),
    prevEqPreset: () => actions.setEqPreset(steppedPreset(get().activeEqPreset, -1)),
    async updateEqGain(band, gain) {
      const eqGains = get().eqGains.map((g, i) => (i === band ? gain : g));
      const customEqGains = [...eqGains];
      set({ eqGains, activeEqPreset: 'Custom', customEqGains });
      if ((await updating(invoke('update_eq', { index: band, gain }))) === FAILED) return;
      sendSync({ eqGains, activeEqPreset: 'Custom', customEqGains });
    },
    async setPreampGain(gain) {
      set({ preampGain: gain });
      if ((await updating(invoke('set_preamp', { gain }))) === FAILED) return;
      sendSync({ preampGain: gain });
    },
    async setEqEnabled(enabled) {
      set({ isEqEnabled: enabled });
      if ((await updating(invoke('toggle_eq', { enabled }))) === FAILED) return;
      sendSync({ isEqEnabled: enabled });
    },
    async resetEq() {
      set({ preampGain: 1 });
      if ((await updating(invoke('set_preamp', { gain: 1 }))) === FAILED) return;
      // Told to the other windows too: each rewrites the shared record, and one still holding the
      // old preamp would put it back there for the next start.
      sendSync({ preampGain: 1 });
      await actions.setEqPreset('Flat');
    },
  };
  return actions;
}
