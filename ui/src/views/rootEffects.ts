// The window-wide effects of the root view, in the order they must run at page start.
import { useLayoutEffect } from 'react';
import { invoke, listen, type UnlistenFn } from '../bridge';
import { openFiles } from '../drop/openFiles';
import { getPlatform } from '../platform/platform';
import { useInterfaceStore } from '../app/interfaceStore';
import { listenToSharedEvents, type WindowKind } from '../store';
import { useListeners } from '../widgets/useListeners';
import { logged } from '../bridge/logged';

// Before the first paint, so the window never shows another window kind's background.
export function useWindowAttributes(kind: WindowKind): void {
  useLayoutEffect(() => {
    const root = document.documentElement;
    root.setAttribute('data-window-type', kind);
    getPlatform().then((platform) => root.setAttribute('data-platform', platform));
  }, [kind]);
}

/** data-window-focused from this window's focus, data-app-focused from "app-focus-changed". */
export function useFocusAttributes(): void {
  useListeners(async () => {
    const root = document.documentElement;
    root.setAttribute('data-window-focused', 'true');
    root.setAttribute('data-app-focused', 'true');
    const onFocus = () => root.setAttribute('data-window-focused', 'true');
    const onBlur = () => root.setAttribute('data-window-focused', 'false');
    window.addEventListener('focus', onFocus);
    window.addEventListener('blur', onBlur);
    const offApp = await listen<boolean>('app-focus-changed', ({ payload }) =>
      root.setAttribute('data-app-focused', payload ? 'true' : 'false'),
    );
    return () => {
      window.removeEventListener('focus', onFocus);
      window.removeEventListener('blur', onBlur);
      offApp();
    };
  });
}

export function useSharedEventListeners(): void {
  useListeners(() => listenToSharedEvents(useInterfaceStore));
}

// The engine is told the persisted settings once per page, however often the root mounts.
let syncStarted = false;

/** The main window's menu events and files opened from the desktop; the engine re-sync starts first. */
export async function installMainWindowListeners(): Promise<UnlistenFn> {
  const store = useInterfaceStore;
  if (!syncStarted) {
    syncStarted = true;
    void logged('Failed to sync with the engine:', store.getState().syncWithBackend());
  }
  const offs = await Promise.all([
    listen<boolean>('menu-always-on-top', ({ payload }) => store.setState({ isAlwaysOnTop: Boolean(payload) })),
    listen('menu-compact-mode', () => store.getState().setCompact(!store.getState().isCompact)),
    listen('menu-settings', () => {
      void logged('Failed to open settings:', invoke('open_settings_window'));
    }),
    listen<number>('track-action-edit', ({ payload }) => {
      const entry = typeof payload === 'number' ? store.getState().playlist[payload] : undefined;
      if (entry) void logged('Failed to open tag editor:', invoke('open_tag_editor', { path: entry.path }));
    }),
    listen('file-opened', ({ payload }) => void openFiles(store, payload)),
  ]);
  return () => offs.forEach((off) => off());
}

export function useMainWindowListeners(enabled: boolean): void {
  useListeners(installMainWindowListeners, enabled);
}
