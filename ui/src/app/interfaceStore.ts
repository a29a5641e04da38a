// This window's store, which every view reads, and the store's type.
import { localRecordStorage } from '../store/persistence';
import { getWindowKind } from '../store/windowKind';
import { createInterfaceStore } from './createInterfaceStore';

/** Views select fields with `useInterfaceStore((s) => s.field)`. */
export const useInterfaceStore = createInterfaceStore({ storage: localRecordStorage(), kind: getWindowKind() });

export type { InterfaceActions, InterfaceStore } from './createInterfaceStore';
