// The page's side of the system-wide shortcut service: the native side grabs the keys and
// reports every press to all windows as one event; this module hands each press to the
// handler registered for its accelerator. Loaded on first use, so it has its own chunk.
import { globalShortcut, listen, type UnlistenFn } from '../bridge';

export type ShortcutState = 'Pressed' | 'Released';
export type ShortcutHandler = (state: ShortcutState) => void;

interface PressPayload {
  shortcut?: unknown;
  state?: unknown;
}

const handlers = new Map<string, ShortcutHandler>();
let listening: Promise<UnlistenFn> | undefined;

function ensureListening(): Promise<UnlistenFn> {
  listening ??= listen<PressPayload>('calyphon://global-shortcut', ({ payload }) => {
    const handler = typeof payload?.shortcut === 'string' ? handlers.get(payload.shortcut) : undefined;
    if (handler && (payload.state === 'Pressed' || payload.state === 'Released')) handler(payload.state);
  });
  return listening;
}

export async function unregisterAll(): Promise<void> {
  await globalShortcut.unregisterAll();
  handlers.clear();
}

export function isRegistered(accelerator: string): Promise<boolean> {
  return globalShortcut.isRegistered(accelerator);
}

/** The handler is in place before the grab, so a press right after it is not lost. */
export async function register(accelerator: string, handler: ShortcutHandler): Promise<void> {
  await ensureListening();
  handlers.set(accelerator, handler);
  try {
    await globalShortcut.register([accelerator]);
  } catch (error) {
    handlers.delete(accelerator);
    throw error;
  }
}
