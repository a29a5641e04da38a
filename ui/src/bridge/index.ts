export { invoke, listen, emit, emitTo, emitToOthers, windowLabel } from './core';
export type { BridgeEvent, EventCallback, UnlistenFn, Json } from './core';
export { app, dialog, globalShortcut, opener, os, windowOf } from './services';
export type { DialogFilter, LogicalSize } from './services';
export { FAILED, logged } from './logged';
