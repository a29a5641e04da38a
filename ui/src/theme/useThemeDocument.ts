// Applies the active theme to this window's document: the data-theme attribute that the preset
// blocks key on, and the custom slots' style element.
import { useEffect } from 'react';
import { useInterfaceStore } from '../store';
import { customThemeCss, writeCustomThemeStyle } from './customThemeStyle';

export function useThemeAttribute(): void {
  const activeTheme = useInterfaceStore((s) => s.activeTheme);
  useEffect(() => {
    document.documentElement.setAttribute('data-theme', activeTheme);
  }, [activeTheme]);
}

export function useCustomThemeStyle(): void {
  const activeTheme = useInterfaceStore((s) => s.activeTheme);
  const customPrimaryColor = useInterfaceStore((s) => s.customPrimaryColor);
  const customBackgroundColor = useInterfaceStore((s) => s.customBackgroundColor);
  const customThemes = useInterfaceStore((s) => s.customThemes);
  useEffect(() => {
    writeCustomThemeStyle(customThemeCss({ activeTheme, customPrimaryColor, customBackgroundColor, customThemes }));
  }, [activeTheme, customPrimaryColor, customBackgroundColor, customThemes]);
}
