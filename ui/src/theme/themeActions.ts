// The active theme and the three custom slots. Choosing a custom slot takes its colours; editing
// the custom colours edits the active slot.
import type { ActionContext } from '../store/context';
import { defaultCustomThemes } from '../store/defaults';
import type { SharedActions } from '../store/sharedActions';
import { sendSync } from '../store/sync';
import type { CustomTheme, InterfaceState } from '../store/types';
import { isCustomThemeId, nextThemeId, prevThemeId, themeDisplayName } from './catalog';

export interface ThemeActions {
  setActiveTheme(id: string): void;
  nextTheme(): void;
  prevTheme(): void;
  setCustomPrimaryColor(color: string): void;
  setCustomBackgroundColor(color: string): void;
  setShowAdvancedTheme(on: boolean): void;
  setCustomThemeProperty(key: keyof CustomTheme, value: CustomTheme[keyof CustomTheme]): void;
  resetCustomThemes(): void;
}

export function themeActions({ set, get }: ActionContext<InterfaceState & SharedActions>): ThemeActions {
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

  const setCustomColor =
    (field: 'customPrimaryColor' | 'customBackgroundColor', slotKey: 'primary' | 'bg') => (color: string) => {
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

  const actions: ThemeActions = {
    setActiveTheme(id) {
      const { activeTheme, customThemes } = get();
      if (id === activeTheme) return;
      const slot = isCustomThemeId(id) ? customThemes[id] : undefined;
      const update: Partial<InterfaceState> = slot
        ? { activeTheme: id, customPrimaryColor: slot.primary, customBackgroundColor: slot.bg }
        : { activeTheme: id };
      set(update);
      get().triggerToast(`Theme: ${themeDisplayName(id)}`, 'palette');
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
  };
  return actions;
}
