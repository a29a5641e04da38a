// The colours of the custom slots. The stylesheet holds fixed blocks for the presets; the
// slots' colours change at run time, so they live in one style element in the document head.
import { isCustomThemeId } from './catalog';
import { colorBrightness, contrastText, derivePalette, mixColors } from './palette';
import type { CustomTheme } from '../store/types';

export const CUSTOM_THEME_STYLE_ID = 'custom-theme-style';

export interface CustomThemeInputs {
  activeTheme: string;
  customPrimaryColor: string;
  customBackgroundColor: string;
  customThemes: Record<string, CustomTheme>;
}

/** The values of the theme variables for the custom slots, in the order they are written. */
export function customThemeVariables({
  activeTheme,
  customPrimaryColor,
  customBackgroundColor,
  customThemes,
}: CustomThemeInputs): Record<string, string> {
  const slot = isCustomThemeId(activeTheme) ? customThemes[activeTheme] : undefined;
  const background = slot?.bg || customBackgroundColor;
  const primary = slot?.primary || customPrimaryColor;
  const derived = derivePalette(background, primary);
  const advanced = slot?.isAdvanced === true;
  const own = (key: 'foreground' | 'card' | 'border' | 'accent') => (advanced && slot?.[key]) || undefined;
  const ownAccent = own('accent');
  const primaryIsDark = colorBrightness(primary) < 128;
  return {
    '--background': background,
    '--foreground': own('foreground') ?? derived.foreground,
    '--primary': primary,
    '--primary-hover': mixColors(primary, primaryIsDark ? '#ffffff' : '#000000', 0.1),
    '--primary-foreground': primaryIsDark ? '#ffffff' : '#000000',
    '--accent': ownAccent ?? derived.accent,
    '--accent-foreground': ownAccent ? contrastText(ownAccent) : derived.accentForeground,
    '--accent-foreground-muted': 'color-mix(in srgb, var(--accent-foreground) 60%, transparent)',
    '--card': own('card') ?? derived.card,
    '--border': own('border') ?? derived.border,
  };
}

// Only colour texts reach the stylesheet: a value from another window or from storage that is
// anything else could otherwise end the rule and inject its own.
const SAFE_VALUE = /^(#[0-9a-fA-F]{3,8}|color-mix\(in srgb, var\(--accent-foreground\) 60%, transparent\))$/;

export function customThemeCss(inputs: CustomThemeInputs): string {
  const declarations = Object.entries(customThemeVariables(inputs))
    .filter(([, value]) => SAFE_VALUE.test(value))
    .map(([name, value]) => `  ${name}: ${value};`)
    .join('\n');
  return `:root[data-theme="custom1"], :root[data-theme="custom2"], :root[data-theme="custom3"] {\n${declarations}\n}\n`;
}

/** Writes the rule into the head's style element, creating it the first time. */
export function writeCustomThemeStyle(css: string, doc: Document = document): void {
  let element = doc.getElementById(CUSTOM_THEME_STYLE_ID);
  if (!element) {
    element = doc.createElement('style');
    element.id = CUSTOM_THEME_STYLE_ID;
    doc.head.appendChild(element);
  }
  element.textContent = css;
}
