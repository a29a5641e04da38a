// The themes the program offers and the order the theme keys step through them.

export const presetThemes = [
  { id: 'dark', name: 'Dark Slate', primary: '#38bdf8', bg: '#0f172a' },
  { id: 'zest', name: 'Zest Orange', primary: '#f59e0b', bg: '#1c1917' },
  { id: 'vibrant', name: 'Vibrant Purple', primary: '#d946ef', bg: '#1e1b4b' },
  { id: 'midnight', name: 'Midnight', primary: '#22d3ee', bg: '#020617' },
  { id: 'snow', name: 'Snow White', primary: '#3b82f6', bg: '#f8fafc' },
  { id: 'mica', name: 'Emerald Dream', primary: '#16a34a', bg: '#dcfce7' },
  { id: 'rose', name: 'Rose Water', primary: '#f43f5e', bg: '#fff1f2' },
  { id: 'parchment', name: 'Parchment', primary: '#d97706', bg: '#fefaf3' },
] as const;

export const customThemeSlots = [
  { id: 'custom1', name: 'Custom Prime' },
  { id: 'custom2', name: 'Custom Second' },
  { id: 'custom3', name: 'Custom Third' },
] as const;

export const themeCycleOrder: readonly string[] = [
  ...presetThemes.map((t) => t.id),
  ...customThemeSlots.map((s) => s.id),
];

export function themeDisplayName(id: string): string {
  const known = [...presetThemes, ...customThemeSlots].find((t) => t.id === id);
  if (known) return known.name;
  return id.charAt(0).toUpperCase() + id.slice(1);
}

export const isCustomThemeId = (id: string) => id.startsWith('custom');

/** The theme after `id` in the cycling order, wrapping; an unknown id goes to "dark". */
export function nextThemeId(id: string): string {
  const i = themeCycleOrder.indexOf(id);
  return i < 0 ? 'dark' : themeCycleOrder[(i + 1) % themeCycleOrder.length];
}

/** The theme before `id`, wrapping; an unknown id goes to "custom2". */
export function prevThemeId(id: string): string {
  const i = themeCycleOrder.indexOf(id);
  return i < 0 ? 'custom2' : themeCycleOrder[(i - 1 + themeCycleOrder.length) % themeCycleOrder.length];
}
