// One registration run: drop every system-wide shortcut of the program, then grab the bound
// ones again. A row that fails is reported and skipped; the others still register.
import { FAILED, emit, invoke, logged } from '../bridge';
import { commandIsControl } from '../platform/platform';
import type { InterfaceStore } from '../app/interfaceStore';
import { toAccelerator } from './combo';
import { globalShortcutTable, type GlobalShortcutAction } from './shortcutTables';

export type GlobalShortcutService = typeof import('./globalShortcutService');

export interface RegistrationDeps {
  loadService: () => Promise<GlobalShortcutService>;
  /** Gives the desktop time to release the old grabs before new ones are asked for. */
  pause: (ms: number) => Promise<void>;
}

export const defaultRegistrationDeps: RegistrationDeps = {
  loadService: () => import('./globalShortcutService'),
  pause: (ms) => new Promise((resolve) => setTimeout(resolve, ms)),
};

const UNREGISTER_PAUSE_MS = 250;

function perform(action: GlobalShortcutAction): Promise<void> {
  if ('emit' in action) return logged('Failed to send shortcut event:', emit(action.emit)).then(() => {});
  // The focus toggle's answer and failure mean nothing to the page.
  return invoke<void>(action.invoke).then(
    () => {},
    () => {},
  );
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

export async function registerGlobalShortcuts(
  store: { getState(): InterfaceStore },
  deps: RegistrationDeps = defaultRegistrationDeps,
): Promise<void> {
  const { globalShortcuts, triggerToast } = store.getState();
  const ready = await logged('Failed to register global shortcuts:', async () => {
    const cmdIsControl = await commandIsControl();
    const service = await deps.loadService();
    await service.unregisterAll();
    await deps.pause(UNREGISTER_PAUSE_MS);
    return { service, cmdIsControl };
  });
  if (ready === FAILED) return;
  const { service, cmdIsControl } = ready;

  for (const row of globalShortcutTable) {
    const combo = globalShortcuts[row.id];
    if (!combo) continue;
    const accelerator = toAccelerator(combo, cmdIsControl);
    try {
      if (await service.isRegistered(accelerator)) {
        console.log(`[GlobalShortcuts] Skipping ${accelerator}, already registered.`);
        continue;
      }
      await service.register(accelerator, (state) => {
        if (state === 'Pressed') void perform(row.action);
      });
    } catch (error) {
      console.error(`!!!! [GlobalShortcuts] FAILED to register ${row.id} (${accelerator}):`, error);
      const message = messageOf(error);
      if (!message.toLowerCase().includes('already registered'))
        triggerToast(`Global Shortcut Error: ${message}`, 'shuffle');
    }
  }
}
