import { create } from 'zustand';
import { eqActions } from '../eq/eqActions';
import { queueActions } from '../queue/queueActions';
import type { ActionContext, StoreDeps } from './context';
import { defaultState } from './defaults';
import { loadPersistedState, persistOnChange, serializeRecord, type RecordStorage } from './persistence';
import { soundStoredState } from './storedState';
import { settingsActions } from './settingsActions';
import { randomId } from './uuid';
import type { InterfaceStore } from './types';
import { recordStateFor } from './windowFields';
import type { WindowKind } from './windowKind';

export interface StoreOptions extends Partial<StoreDeps> {
  /** Where the shared record lives; null keeps the store in memory only. */
  storage: RecordStorage | null;
  /** The window this store serves, which decides the fields it writes; the main window by default. */
  kind?: WindowKind;
}

/**
 * One window's store: the defaults overlaid by the sound fields of the persisted record, read
 * once before anything is shown, then written back whenever a persisted field changes. A record
 * with damaged fields is written back at once without them, so the damage does not stay.
 */
export function createInterfaceStore({
  storage,
  kind = 'main',
  now = Date.now,
  random = Math.random,
  newId = randomId,
}: StoreOptions) {
  const readStored = () => soundStoredState(loadPersistedState(storage), defaultState(), newId);
  const loaded = readStored();
  if (loaded.damaged.length > 0) console.warn('Dropped damaged stored settings:', loaded.damaged.join(', '));
  const store = create<InterfaceStore>()((set, get) => {
    const context: ActionContext = { set, get, now, random, newId };
    return {
      ...defaultState(),
      ...settingsActions(context),
      ...eqActions(context),
      ...queueActions(context),
      ...loaded.state,
    };
  });
  const recordState = recordStateFor(kind, () => readStored().state);
  persistOnChange(store.subscribe, storage, recordState);
  if (storage && loaded.damaged.length > 0) storage.write(serializeRecord(recordState(store.getState())));
  return store;
}

export type InterfaceStoreHook = ReturnType<typeof createInterfaceStore>;
