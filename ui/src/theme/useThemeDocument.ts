// Applies the active theme to this window's document: the data-theme attribute that the preset
// blocks key on, and the custom slots' style element.
import { useLayoutEffect } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { customThemeCss, writeCustomThemeStyle } from './customThemeStyle';

// Both apply before the first paint: the body's colours fade over 0.3 s, and a start in a light
// theme must not fade in from the fallback colours.
export function useThemeAttribute(): void {
  const activeTheme = useInterfaceStore((s) => s.activeTheme);
  useLayoutEffect(() => {
    document.documentElement.setAttribute('data-theme', activeTheme);
  }, [activeTheme]);
}

export function useCustomThemeStyle(): void {
  const activeTheme = useInterfaceStore((s) => s.activeTheme);
  const customPrimaryColor = useInterfaceStore((s) => s.customPrimaryColor);
  const customBackgroundColor = useInterfaceStore((s) => s.customBackgroundColor);
  const customThemes = useInterfaceStore((s) => s.customThemes);
  useLayoutEffect(() => {
    writeCustomThemeStyle(customThemeCss({ activeTheme, customPrimaryColor, customBackgroundColor, customThemes }));
  }, [activeTheme, customPrimaryColor, customBackgroundColor, customThemes]);
}
