import { create } from 'zustand';
import { eqActions } from '../eq/eqActions';
import { queueActions } from '../queue/queueActions';
import type { ActionContext, StoreDeps } from './context';
import { defaultState } from './defaults';
import { parseRecord, persistOnChange, readRecordText, serializeRecord, type RecordStorage } from './persistence';
import { soundStoredState, type StoredState } from './storedState';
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
 * The record's sound fields, worked out again only when its text has changed: a secondary window
 * takes the main window's fields from the record at each of its writes, the whole playlist among
 * them. A text this window wrote holds those fields as they were read, so it changes nothing.
 */
function storedStateReader(storage: RecordStorage | null, newId: () => string) {
  let lastText: string | null | undefined;
  let last: StoredState | undefined;
  return {
    read(): StoredState {
      const text = readRecordText(storage);
      if (last === undefined || text !== lastText) {
        last = soundStoredState(parseRecord(text) ?? {}, defaultState(), newId);
        lastText = text;
      }
      return last;
    },
    wrote(text: string) {
      lastText = text;
    },
  };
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
  const stored = storedStateReader(storage, newId);
  const loaded = stored.read();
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
  const recordState = recordStateFor(kind, () => stored.read().state);
  const writer = storage && {
    read: () => storage.read(),
    write(text: string) {
      storage.write(text);
      stored.wrote(text);
    },
  };
  persistOnChange(store.subscribe, writer, recordState);
  if (writer && loaded.damaged.length > 0) writer.write(serializeRecord(recordState(store.getState())));
  return store;
}

export type InterfaceStoreHook = ReturnType<typeof createInterfaceStore>;
