// The lyrics display settings as the Appearance page offers them: the font families and the sliders.

export const lyricsFontFamilies: readonly { value: string; label: string }[] = [
  { value: 'Inter', label: 'Inter' },
  { value: 'Roboto', label: 'Roboto' },
  { value: 'Outfit', label: 'Outfit' },
  { value: 'Lexend', label: 'Lexend' },
  { value: 'Noto Sans KR', label: 'Noto Sans KR (한국어)' },
  { value: 'Noto Sans JP', label: 'Noto Sans JP (日本語)' },
  { value: 'Noto Sans SC', label: 'Noto Sans SC (简体中文)' },
  { value: 'Noto Sans TC', label: 'Noto Sans TC (繁體中文)' },
  { value: 'Playfair Display', label: 'Playfair Display' },
  { value: 'JetBrains Mono', label: 'JetBrains Mono' },
];

type Unit = 'px' | 'percent' | 'px1';

export type SliderField =
  | 'lyricsBlur'
  | 'lyricsOverlayOpacity'
  | 'lyricsFontSize'
  | 'lyricsInactiveScale'
  | 'lyricsOutlineWidth'
  | 'lyricsOutlineAlpha';

export type SliderAction =
  | 'setLyricsBlur'
  | 'setLyricsOverlayOpacity'
  | 'setLyricsFontSize'
  | 'setLyricsInactiveScale'
  | 'setLyricsOutlineWidth'
  | 'setLyricsOutlineAlpha';

export interface LyricsSlider {
  label: string;
  field: SliderField;
  action: SliderAction;
  min: number;
  max: number;
  step: number;
  unit: Unit;
  ends: [string, string];
}

const slider = (
  label: string,
  field: LyricsSlider['field'],
  action: LyricsSlider['action'],
  [min, max, step]: [number, number, number],
  unit: Unit,
  ends: [string, string],
): LyricsSlider => ({ label, field, action, min, max, step, unit, ends });

export const lyricsSliders = {
  blur: slider('Background Blur', 'lyricsBlur', 'setLyricsBlur', [0, 100, 1], 'px', ['SHARP', 'DREAMY']),
  opacity: slider('Overlay Opacity', 'lyricsOverlayOpacity', 'setLyricsOverlayOpacity', [0, 1, 0.01], 'percent', [
    'CLEAR',
    'SOLID',
  ]),
  fontSize: slider('Lyrical font size', 'lyricsFontSize', 'setLyricsFontSize', [16, 50, 1], 'px', ['SMALL', 'HUGE']),
  inactiveScale: slider(
    'Inactive Line Scale',
    'lyricsInactiveScale',
    'setLyricsInactiveScale',
    [0.5, 1.0, 0.05],
    'percent',
    ['TINY', 'BASE'],
  ),
  outlineWidth: slider('Outline Width', 'lyricsOutlineWidth', 'setLyricsOutlineWidth', [0.1, 3.0, 0.1], 'px1', [
    'THIN',
    'THICK',
  ]),
  outlineAlpha: slider('Outline Opacity', 'lyricsOutlineAlpha', 'setLyricsOutlineAlpha', [0, 1, 0.05], 'percent', [
    'FEINT',
    'SOLID',
  ]),
} as const;

/** The value as the slider shows it: 24PX, 30%, 1.5PX. */
export function sliderValueText(value: number, unit: Unit): string {
  if (unit === 'percent') return `${Math.round(value * 100)}%`;
  if (unit === 'px1') return `${value.toFixed(1)}PX`;
  return `${Math.round(value)}PX`;
}

/** What the slider hands its action: whole numbers for the whole-pixel sliders. */
export function sliderActionValue(raw: string, unit: Unit): number {
  const value = Number(raw);
  return unit === 'px' ? Math.round(value) : value;
}
