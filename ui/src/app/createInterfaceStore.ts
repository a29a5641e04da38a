// The composed store: every feature's actions over the fields of the shared record. This is the one
// module that knows every slice; the store's parts below (store/) know none of them.
import { create } from 'zustand';
import { dragActions, type DragActions } from '../drop/dragActions';
import { eqActions, type EqActions } from '../eq/eqActions';
import { lyricsSettingsActions, type LyricsSettingsActions } from '../lyrics/lyricsSettingsActions';
import { queueActions, type QueueActions } from '../queue/queueActions';
import { shortcutActions, type ShortcutActions } from '../shortcuts/shortcutActions';
import type { ActionContext, StoreDeps } from '../store/context';
import { defaultState } from '../store/defaults';
import {
  parseRecord,
  persistOnChange,
  readRecordText,
  serializeRecord,
  type RecordStorage,
} from '../store/persistence';
import { sharedActions, type SharedActions } from '../store/sharedActions';
import { soundStoredState, type StoredState } from '../store/storedState';
import type { InterfaceState } from '../store/types';
import { randomId } from '../store/uuid';
import { recordStateFor } from '../store/windowFields';
import type { WindowKind } from '../store/windowKind';
import { themeActions, type ThemeActions } from '../theme/themeActions';
import { layoutActions, type LayoutActions } from '../window/layoutActions';

export type InterfaceActions = SharedActions &
  LayoutActions &
  LyricsSettingsActions &
  DragActions &
  ThemeActions &
  ShortcutActions &
  EqActions &
  QueueActions;

export type InterfaceStore = InterfaceState & InterfaceActions;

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
    const context: ActionContext<InterfaceStore> = { set, get, now, random, newId };
    return {
      ...defaultState(),
      ...sharedActions(context),
      ...layoutActions(context),
      ...lyricsSettingsActions(context),
      ...dragActions(context),
      ...themeActions(context),
      ...shortcutActions(context),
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
