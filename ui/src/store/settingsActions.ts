// The actions of the layout, theme, lyrics, shortcut and toast settings.
import { emit } from '../bridge';
import { isCustomThemeId, nextThemeId, prevThemeId, themeDisplayName } from '../theme/catalog';
import type { ActionContext } from './context';
import { defaultCustomThemes, defaultLyricsSettings } from './defaults';
import { sendSync, syncedUpdate } from './sync';
import type { CustomTheme, InterfaceActions, InterfaceState } from './types';

export const TOAST_MS = 3000;

type SettingsActions = Pick<
  InterfaceActions,
  | 'setEqOpen'
  | 'setPlaylistOpen'
  | 'setLyricsOpen'
  | 'setCompact'
  | 'setRepeatMode'
  | 'setShuffle'
  | 'setLyricsBlur'
  | 'setLyricsOverlayOpacity'
  | 'setLyricsFontSize'
  | 'setLyricsFontFamily'
  | 'setLyricsOutlineEnabled'
  | 'setLyricsOutlineAlpha'
  | 'setLyricsOutlineWidth'
  | 'setLyricsInactiveScale'
  | 'resetLyricsSettings'
  | 'setPlaylistHeight'
  | 'setCurrentTime'
  | 'setDragState'
  | 'setActiveTheme'
  | 'nextTheme'
  | 'prevTheme'
  | 'setCustomPrimaryColor'
  | 'setCustomBackgroundColor'
  | 'setShowAdvancedTheme'
  | 'setCustomThemeProperty'
  | 'resetCustomThemes'
  | 'setCustomShortcut'
  | 'setGlobalShortcut'
  | 'resetAppShortcuts'
  | 'showToast'
  | 'triggerToast'
  | 'applySyncedSettings'
>;

export function settingsActions({ set, get }: ActionContext): SettingsActions {
  /** Stores one field and announces it under its own name. */
  const plain =
    <K extends keyof InterfaceState>(field: K) =>
    (value: InterfaceState[K]) => {
      set({ [field]: value } as Partial<InterfaceState>);
      sendSync({ [field]: value });
    };

  /**
   * Changes the active custom slot, when a custom slot is active. A slot the map lacks starts
   * from the current custom colours, which is what it shows meanwhile.
   */
  const withActiveSlot = (change: (slot: CustomTheme) => CustomTheme) => {
    const { activeTheme, customThemes, customPrimaryColor, customBackgroundColor } = get();
    if (!isCustomThemeId(activeTheme)) return null;
    const slot = customThemes[activeTheme] ?? { primary: customPrimaryColor, bg: customBackgroundColor };
    return { ...customThemes, [activeTheme]: change(slot) };
  };

  const setCustomColor = (field: 'customPrimaryColor' | 'customBackgroundColor', slotKey: 'primary' | 'bg') => (color: string) => {
    const customThemes = withActiveSlot((slot) => ({ ...slot, [slotKey]: color }));
    if (customThemes) {
      set({ [field]: color, customThemes } as Partial<InterfaceState>);
      sendSync({ [field]: color, customThemes });
    } else {
      set({ [field]: color } as Partial<InterfaceState>);
      sendSync({ [field]: color });
    }
  };

  const setSlot = (change: (slot: CustomTheme) => CustomTheme) => {
    const customThemes = withActiveSlot(change);
    if (!customThemes) return;
    set({ customThemes });
    sendSync({ customThemes });
  };

  const actions: SettingsActions = {
    setEqOpen: plain('isEqOpen'),
    setPlaylistOpen: plain('isPlaylistOpen'),
    setLyricsOpen: plain('isLyricsOpen'),
    setCompact: plain('isCompact'),
    setRepeatMode: plain('repeatMode'),
    setShuffle: plain('isShuffle'),
    setLyricsBlur: plain('lyricsBlur'),
    setLyricsOverlayOpacity: plain('lyricsOverlayOpacity'),
    setLyricsFontSize: plain('lyricsFontSize'),
    setLyricsFontFamily: plain('lyricsFontFamily'),
    setLyricsOutlineEnabled: plain('lyricsOutlineEnabled'),
    setLyricsOutlineAlpha: plain('lyricsOutlineAlpha'),
    setLyricsOutlineWidth: plain('lyricsOutlineWidth'),
    setLyricsInactiveScale: plain('lyricsInactiveScale'),
    resetLyricsSettings() {
      const defaults = defaultLyricsSettings();
      set(defaults);
      sendSync(defaults);
    },

    setPlaylistHeight: (playlistHeight) => set({ playlistHeight }),
    setCurrentTime: (currentTime) => set({ currentTime }),
    setDragState: (isDragging, valid = false, zone = null) =>
      set({ isDragging, dragValid: valid, dragHoverZone: zone }),

    setActiveTheme(id) {
      const { activeTheme, customThemes } = get();
      if (id === activeTheme) return;
      const slot = isCustomThemeId(id) ? customThemes[id] : undefined;
      const update: Partial<InterfaceState> = slot
        ? { activeTheme: id, customPrimaryColor: slot.primary, customBackgroundColor: slot.bg }
        : { activeTheme: id };
      set(update);
      actions.triggerToast(`Theme: ${themeDisplayName(id)}`, 'palette');
      sendSync({ theme: id, ...update });
    },
    nextTheme: () => actions.setActiveTheme(nextThemeId(get().activeTheme)),
    prevTheme: () => actions.setActiveTheme(prevThemeId(get().activeTheme)),
    setCustomPrimaryColor: setCustomColor('customPrimaryColor', 'primary'),
    setCustomBackgroundColor: setCustomColor('customBackgroundColor', 'bg'),
    setShowAdvancedTheme: (on) => setSlot((slot) => ({ ...slot, isAdvanced: on })),
    setCustomThemeProperty: (key, value) => setSlot((slot) => ({ ...slot, [key]: value })),
    resetCustomThemes() {
      const customThemes = defaultCustomThemes();
      const slot = customThemes[get().activeTheme];
      const update: Partial<InterfaceState> = slot
        ? { customThemes, customPrimaryColor: slot.primary, customBackgroundColor: slot.bg }
        : { customThemes };
      set(update);
      sendSync(update);
    },

    setCustomShortcut(id, combo) {
      const current = get().customShortcuts;
      if (current[id] === combo) return;
      const customShortcuts = { ...current, [id]: combo };
      set({ customShortcuts });
      sendSync({ shortcuts: customShortcuts });
    },
    setGlobalShortcut(id, combo) {
      const globalShortcuts = { ...get().globalShortcuts, [id]: combo };
      set({ globalShortcuts });
      sendSync({ globalShortcuts });
    },
    resetAppShortcuts() {
      if (Object.keys(get().customShortcuts).length === 0) return;
      set({ customShortcuts: {} });
      sendSync({ shortcuts: {} });
    },

    showToast(message, iconType) {
      set({ toast: iconType === undefined ? { message } : { message, iconType } });
      // The timer clears whatever toast then shows with the same text, so repeating a message
      // does not extend its time.
      setTimeout(() => {
        if (get().toast?.message === message) set({ toast: null });
      }, TOAST_MS);
    },
    triggerToast(message, iconType) {
      emit('show-toast', iconType === undefined ? { message } : { message, iconType }).catch(() => {});
    },
    applySyncedSettings(payload) {
      const update = syncedUpdate(payload);
      if (Object.keys(update).length > 0) set(update);
    },
  };
  return actions;
}
