// Whether the active theme is light, for views that put their own text over pictures.
import { colorBrightness } from './palette';

const LIGHT_PRESETS = new Set(['snow', 'mica', 'rose', 'parchment']);

export function isLightTheme(activeTheme: string, customBackgroundColor: string): boolean {
  if (LIGHT_PRESETS.has(activeTheme)) return true;
  if (!activeTheme.startsWith('custom')) return false;
  return /^#[0-9a-fA-F]{6}$/.test(customBackgroundColor) && colorBrightness(customBackgroundColor) >= 128;
}
