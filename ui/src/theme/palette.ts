// Colour arithmetic for the custom themes. Colours are "#rrggbb" texts as colour pickers give
// them; anything else reads as black, so a malformed colour counts as dark rather than failing.

export interface Palette {
  background: string;
  foreground: string;
  primary: string;
  accent: string;
  accentForeground: string;
  card: string;
  border: string;
}

const LIGHT_TEXT = '#f1f5f9';
const DARK_TEXT = '#0f172a';

const HEX_COLOR = /^#[0-9a-fA-F]{6}$/;

function channels(color: string): [number, number, number] {
  if (!HEX_COLOR.test(color)) return [0, 0, 0];
  const read = (from: number) => parseInt(color.slice(from, from + 2), 16);
  return [read(1), read(3), read(5)];
}

/** Perceived brightness, 0 to 255. */
export function colorBrightness(color: string): number {
  const [r, g, b] = channels(color);
  return (299 * r + 587 * g + 114 * b) / 1000;
}

export const isDarkColor = (color: string) => colorBrightness(color) < 128;

/** `first` moved towards `second` by the fraction `t`, in lower case. */
export function mixColors(first: string, second: string, t: number): string {
  const a = channels(first);
  const b = channels(second);
  const hex = a.map((value, i) => {
    const mixed = Math.floor(value * (1 - t) + b[i] * t + 0.5);
    return mixed.toString(16).padStart(2, '0');
  });
  return `#${hex.join('')}`;
}

/** Text that reads on `color`. */
export function contrastText(color: string): string {
  return isDarkColor(color) ? LIGHT_TEXT : DARK_TEXT;
}

/** A whole palette from a background and a primary colour. */
export function derivePalette(background: string, primary: string): Palette {
  const dark = isDarkColor(background);
  const towards = dark ? '#ffffff' : '#000000';
  const accent = mixColors(background, primary, 0.15);
  return {
    background,
    foreground: dark ? LIGHT_TEXT : DARK_TEXT,
    primary,
    accent,
    accentForeground: contrastText(accent),
    card: mixColors(background, towards, 0.06),
    border: mixColors(background, towards, 0.15),
  };
}
