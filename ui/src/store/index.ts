import { createInterfaceStore } from './createInterfaceStore';
import { localRecordStorage } from './persistence';
import { getWindowKind } from './windowKind';

/** This window's store. Views select fields with `useInterfaceStore((s) => s.field)`. */
export const useInterfaceStore = createInterfaceStore({ storage: localRecordStorage(), kind: getWindowKind() });

export { createInterfaceStore } from './createInterfaceStore';
export { listenToSharedEvents } from './sharedEvents';
export { getWindowKind, type WindowKind } from './windowKind';
export type * from './types';
