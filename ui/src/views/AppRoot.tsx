// The page's root view in every window: marks the document for the stylesheet, installs the
// window-wide listeners and shows what this kind of window shows.
import { useDragDropListeners } from '../drop/useDragDropListeners';
import { AppShortcutHandler } from '../shortcuts/AppShortcutHandler';
import { GlobalShortcutRegistrar } from '../shortcuts/GlobalShortcutRegistrar';
import { getWindowKind, useInterfaceStore } from '../store';
import { useCustomThemeStyle, useThemeAttribute } from '../theme/useThemeDocument';
import { useWindowSizing } from '../window/useWindowSizing';
import { MainWindow } from './MainWindow';
import { SettingsWindow } from '../settings/SettingsWindow';
import { TagEditorWindow } from '../tagEditor/TagEditorWindow';
import { usePageHiddenAttribute } from './usePageHiddenAttribute';
import { useFocusAttributes, useMainWindowListeners, useSharedEventListeners, useWindowAttributes } from './rootEffects';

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
      {kind === 'settings' ? <SettingsWindow /> : <TagEditorWindow />}
    </div>
  );
}
