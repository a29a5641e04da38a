import { create } from 'zustand';
import { eqActions } from '../eq/eqActions';
import { queueActions } from '../queue/queueActions';
import type { ActionContext, StoreDeps } from './context';
import { defaultState } from './defaults';
import { loadPersistedState, persistOnChange, type RecordStorage } from './persistence';
import { settingsActions } from './settingsActions';
import { randomId } from './uuid';
import type { InterfaceStore } from './types';

export interface StoreOptions extends Partial<StoreDeps> {
  /** Where the shared record lives; null keeps the store in memory only. */
  storage: RecordStorage | null;
}

const FIELDS = new Set(Object.keys(defaultState()));

// A stored key that is no field (an action's name in a damaged record) must not replace the
// store's behaviour.
function storedFields(stored: Partial<InterfaceStore>): Partial<InterfaceStore> {
  return Object.fromEntries(Object.entries(stored).filter(([key]) => FIELDS.has(key)));
}

/**
 * One window's store: the defaults overlaid by the persisted record, read once before anything
 * is shown, then written back whenever a persisted field changes.
 */
export function createInterfaceStore({ storage, now = Date.now, random = Math.random, newId = randomId }: StoreOptions) {
  const store = create<InterfaceStore>()((set, get) => {
    const context: ActionContext = { set, get, now, random, newId };
    return {
      ...defaultState(),
      ...settingsActions(context),
      ...eqActions(context),
      ...queueActions(context),
      ...storedFields(loadPersistedState(storage)),
    };
  });
  persistOnChange(store.subscribe, storage);
  return store;
}

export type InterfaceStoreHook = ReturnType<typeof createInterfaceStore>;
