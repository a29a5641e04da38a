export { listenToSharedEvents } from './sharedEvents';
export { getWindowKind, type WindowKind } from './windowKind';
export type * from './types';
