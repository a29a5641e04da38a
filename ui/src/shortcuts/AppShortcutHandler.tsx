// App shortcuts, mounted once in every window: one key-down listener that reads the store at
// each press, so a rebinding needs no reinstallation.
import { useEffect } from 'react';
import { commandIsControl as platformCommandIsControl } from '../platform/platform';
import { useInterfaceStore } from '../app/interfaceStore';
import { getWindowKind } from '../store';
import { handleShortcutKey } from './appShortcutKeys';
import { followSuperKey, superKeyHeld } from './superKey';

export function AppShortcutHandler() {
  useEffect(() => {
    const kind = getWindowKind();
    // The program's hosts are Linux desktops, so Control until the platform answers.
    let commandIsControl = true;
    let live = true;
    void platformCommandIsControl().then((answer) => {
      if (live) commandIsControl = answer;
    });
    followSuperKey();
    const onKeyDown = (event: KeyboardEvent) =>
      handleShortcutKey(event, { store: useInterfaceStore, kind, commandIsControl, superHeld: superKeyHeld() });
    window.addEventListener('keydown', onKeyDown);
    return () => {
      live = false;
      window.removeEventListener('keydown', onKeyDown);
    };
  }, []);
  return null;
}
