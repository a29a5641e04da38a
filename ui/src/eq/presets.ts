// The equaliser's bands and named curves. Curves are kept in dB; the engine takes linear gains.

export const eqBands = [
  { hz: 32, label: '32' },
  { hz: 64, label: '64' },
  { hz: 125, label: '125' },
  { hz: 250, label: '250' },
  { hz: 500, label: '500' },
  { hz: 1000, label: '1k' },
  { hz: 2000, label: '2k' },
  { hz: 4000, label: '4k' },
  { hz: 8000, label: '8k' },
  { hz: 16000, label: '16k' },
] as const;

/** Preset names in selector and cycling order; "Custom" holds the user's own curve. */
export const eqPresets: readonly { name: string; db: readonly number[] | null }[] = [
  { name: 'Flat', db: [0, 0, 0, 0, 0, 0, 0, 0, 0, 0] },
  { name: 'Bass Boost', db: [6, 5, 4, 2, 0, 0, 0, 0, 0, 0] },
  { name: 'Treble Boost', db: [0, 0, 0, 0, 0, 0, 1, 3, 5, 6] },
  { name: 'Rock', db: [5, 3, 2, 0, -1, -1, 1, 2, 4, 5] },
  { name: 'Pop', db: [-1, 2, 3, 4, 3, 0, -2, -2, -1, -1] },
  { name: 'Jazz', db: [4, 2, 1, 2, -2, -2, 0, 1, 2, 4] },
  { name: 'Classical', db: [5, 3, 1, 1, -1, -1, 0, 2, 4, 5] },
  { name: 'Electronic', db: [6, 4, 1, 0, -2, 0, 2, 3, 5, 6] },
  { name: 'Vocal Boost', db: [-3, -2, -1, 2, 4, 5, 4, 2, -1, -2] },
  { name: 'Custom', db: null },
];

export const dbToGain = (db: number) => 10 ** (db / 20);
export const gainToDb = (gain: number) => 20 * Math.log10(gain);

/** The linear gains of a preset, or null for a name the table does not have. */
export function presetGains(name: string, customEqGains: readonly number[]): number[] | null {
  const preset = eqPresets.find((p) => p.name === name);
  if (!preset) return null;
  return preset.db ? preset.db.map(dbToGain) : [...customEqGains];
}

/** The preset after (+1) or before (-1) `name`, wrapping; an unknown name gives "Flat" or "Vocal Boost". */
export function steppedPreset(name: string, step: 1 | -1): string {
  const i = eqPresets.findIndex((p) => p.name === name);
  if (i < 0) return step === 1 ? 'Flat' : 'Vocal Boost';
  return eqPresets[(i + step + eqPresets.length) % eqPresets.length].name;
}
