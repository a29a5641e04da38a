// System-wide shortcuts are registered by the main window alone: it lives as long as the
// program, and one owner keeps two windows from grabbing the same keys.
import { useEffect } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { getWindowKind } from '../store';
import { followGlobalShortcuts } from './followGlobalShortcuts';
import { registerGlobalShortcuts } from './registerGlobalShortcuts';

export function GlobalShortcutRegistrar() {
  useEffect(() => {
    if (getWindowKind() !== 'main') return;
    return followGlobalShortcuts(useInterfaceStore, () => registerGlobalShortcuts(useInterfaceStore));
  }, []);
  return null;
}
