// The page's root view in every window: marks the document for the stylesheet, installs the
// window-wide listeners and shows what this kind of window shows. The main window draws first at
// start, so the other windows' views load in chunks of their own, when such a window opens.
import { lazy, Suspense } from 'react';
import { useDragDropListeners } from '../drop/useDragDropListeners';
import { AppShortcutHandler } from '../shortcuts/AppShortcutHandler';
import { GlobalShortcutRegistrar } from '../shortcuts/GlobalShortcutRegistrar';
import { useInterfaceStore } from '../app/interfaceStore';
import { getWindowKind } from '../store';
import { useCustomThemeStyle, useThemeAttribute } from '../theme/useThemeDocument';
import { useWindowSizing } from '../window/useWindowSizing';
import { MainWindow } from './MainWindow';
import { usePageHiddenAttribute } from './usePageHiddenAttribute';
import {
  useFocusAttributes,
  useMainWindowListeners,
  useSharedEventListeners,
  useWindowAttributes,
} from './rootEffects';

const SettingsWindow = lazy(() => import('../settings/SettingsWindow').then((m) => ({ default: m.SettingsWindow })));
const TagEditorWindow = lazy(() =>
  import('../tagEditor/TagEditorWindow').then((m) => ({ default: m.TagEditorWindow })),
);

export function AppRoot() {
  const kind = getWindowKind();
  const isMain = kind === 'main';
  const isPlaylistOpen = useInterfaceStore((s) => s.isPlaylistOpen);
  const isCompact = useInterfaceStore((s) => s.isCompact);

  // In the order they must run at page start.
  useWindowAttributes(kind);
  useThemeAttribute();
  useFocusAttributes();
  useCustomThemeStyle();
  useSharedEventListeners();
  useMainWindowListeners(isMain);
  useDragDropListeners(isMain);
  useWindowSizing(isMain, isPlaylistOpen, isCompact);
  usePageHiddenAttribute();

  // Both decide by the window kind what they do, so every window mounts them.
  const shortcuts = (
    <>
      <AppShortcutHandler />
      <GlobalShortcutRegistrar />
    </>
  );
  if (isMain)
    return (
      <>
        {shortcuts}
        <MainWindow />
      </>
    );
  return (
    <div className="flex h-full w-full flex-col overflow-hidden bg-background">
      {shortcuts}
      <Suspense fallback={null}>{kind === 'settings' ? <SettingsWindow /> : <TagEditorWindow />}</Suspense>
    </div>
  );
}
