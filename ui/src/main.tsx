import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { logged } from './bridge';
import './fonts';
import './index.css';
import { registerPlayerEventListeners } from './queue/playerEventListeners';
import { useInterfaceStore } from './app/interfaceStore';
import { getWindowKind } from './store';
import { AppRoot } from './views/AppRoot';

// The player logic runs in the main window alone; the other windows follow it by sync.
if (getWindowKind() === 'main') {
  void logged('Failed to register player listeners:', registerPlayerEventListeners(useInterfaceStore));
}

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <AppRoot />
  </StrictMode>,
);
