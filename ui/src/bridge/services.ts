// Typed wrappers for the shell services the page uses. Each takes one object of named
// arguments (camelCase) and answers JSON; the shapes here are the contract with
// native/src/shell/services/.

import { invoke, windowLabel } from './core';

const call = <T>(service: string, command: string, args: Record<string, unknown> = {}) =>
  invoke<T>(`plugin:${service}|${command}`, args);

export interface DialogFilter {
  name: string;
  extensions: string[];
}

export const dialog = {
  /** Paths chosen, or null when the dialog was cancelled. */
  open: (args: { title?: string; multiple?: boolean; directory?: boolean; filters?: DialogFilter[] }) =>
    call<string | string[] | null>('dialog', 'open', args),
  save: (args: { title?: string; defaultPath?: string; filters?: DialogFilter[] }) =>
    call<string | null>('dialog', 'save', args),
  /** A yes/no question; true when the user answered yes. */
  ask: (message: string, args: { title?: string; kind?: 'info' | 'warning' | 'error' } = {}) =>
    call<boolean>('dialog', 'ask', { message, ...args }),
};

export const app = {
  name: () => call<string>('app', 'name'),
  version: () => call<string>('app', 'version'),
};

export const os = {
  /** "linux", "macos", "windows", … */
  platform: () => call<string>('os', 'platform'),
};

export const opener = {
  openUrl: (url: string) => call<void>('opener', 'open_url', { url }),
};

export const globalShortcut = {
  isRegistered: (shortcut: string) => call<boolean>('global-shortcut', 'is_registered', { shortcut }),
  /** Presses arrive as the event "calyphon://global-shortcut" in every window. */
  register: (shortcuts: string[]) => call<void>('global-shortcut', 'register', { shortcuts }),
  unregisterAll: () => call<void>('global-shortcut', 'unregister_all'),
};

export interface LogicalSize {
  width: number;
  height: number;
}

/** Operations on a window, this page's own unless another label is given. */
export function windowOf(label: string = windowLabel()) {
  const w = <T>(command: string, args: Record<string, unknown> = {}) => call<T>('window', command, { label, ...args });
  return {
    label,
    close: () => w<void>('close'),
    minimize: () => w<void>('minimize'),
    maximize: () => w<void>('maximize'),
    unmaximize: () => w<void>('unmaximize'),
    startDragging: () => w<void>('start_dragging'),
    isFocused: () => w<boolean>('is_focused'),
    isAlwaysOnTop: () => w<boolean>('is_always_on_top'),
    setAlwaysOnTop: (alwaysOnTop: boolean) => w<void>('set_always_on_top', { value: alwaysOnTop }),
    scaleFactor: () => w<number>('scale_factor'),
    innerSize: () => w<LogicalSize>('inner_size'),
    setSize: (size: LogicalSize) => w<void>('set_size', { value: size }),
    setMinSize: (size: LogicalSize | null) => w<void>('set_min_size', { value: size }),
    setMaxSize: (size: LogicalSize | null) => w<void>('set_max_size', { value: size }),
    setResizable: (resizable: boolean) => w<void>('set_resizable', { value: resizable }),
  };
}
