import { describe, expect, it } from 'vitest';
import { defaultCustomThemes } from '../store/defaults';
import { colorBrightness, contrastText, derivePalette, mixColors } from './palette';
import { customThemeCss, customThemeVariables } from './customThemeStyle';
import { isLightTheme } from './isLightTheme';

describe('colour arithmetic', () => {
  it.each([
    ['#38bdf8', 155.959],
    ['#0ea5e9', 127.603],
    ['#f0f9ff', 246.993],
    ['#FFFFFF', 255],
    ['#000000', 0],
  ])('brightness of %s is %d', (color, brightness) => {
    expect(colorBrightness(color)).toBeCloseTo(brightness, 6);
  });

  it('mixes per channel, rounding halves up, in lower case', () => {
    expect(mixColors('#000000', '#FFFFFF', 0.5)).toBe('#808080');
    expect(mixColors('#0F172A', '#FFFFFF', 0.06)).toBe('#1d2537');
    expect(mixColors('#123456', '#abcdef', 0)).toBe('#123456');
  });

  it('takes a brightness of exactly 128 as light', () => {
    const gray128 = '#808080';
    expect(colorBrightness(gray128)).toBe(128);
    expect(contrastText(gray128)).toBe('#0f172a');
    expect(derivePalette(gray128, '#38bdf8').foreground).toBe('#0f172a');
    expect(isLightTheme('custom1', gray128)).toBe(true);
    expect(contrastText('#7f7f7f')).toBe('#f1f5f9');
  });

  it('reads malformed colours as black instead of failing', () => {
    expect(colorBrightness('red')).toBe(0);
    expect(derivePalette('oops', '#38bdf8').foreground).toBe('#f1f5f9');
  });
});

describe('custom slot colours', () => {
  const slots = defaultCustomThemes();
  const active = (id: string) => ({
    activeTheme: id,
    customThemes: slots,
    customPrimaryColor: slots[id].primary,
    customBackgroundColor: slots[id].bg,
  });

  it.each([
    [
      'custom1',
      {
        '--background': '#0f172a',
        '--foreground': '#f1f5f9',
        '--primary': '#38bdf8',
        '--primary-hover': mixColors('#38bdf8', '#000000', 0.1),
        '--primary-foreground': '#000000',
        '--accent': '#153049',
        '--accent-foreground': '#f1f5f9',
        '--card': '#1d2537',
        '--border': '#333a4a',
      },
    ],
    [
      'custom2',
      {
        '--background': '#232323',
        '--foreground': '#f1f5f9',
        '--primary': '#E32400',
        '--primary-hover': mixColors('#E32400', '#ffffff', 0.1),
        '--primary-foreground': '#ffffff',
        '--accent': '#FFFFFF',
        '--accent-foreground': '#0f172a',
        '--card': '#303030',
        '--border': '#444444',
      },
    ],
    [
      'custom3',
      {
        '--background': '#f0f9ff',
        '--foreground': '#0f172a',
        '--primary': '#0ea5e9',
        '--primary-hover': mixColors('#0ea5e9', '#ffffff', 0.1),
        '--primary-foreground': '#ffffff',
        '--accent': '#ceecfc',
        '--accent-foreground': '#0f172a',
        '--card': '#e2eaf0',
        '--border': '#ccd4d9',
      },
    ],
  ])('the default %s', (id, expected) => {
    expect(customThemeVariables(active(id))).toMatchObject(expected);
  });

  it('uses advanced colours only while the slot is advanced, and derives empty ones', () => {
    const slot = { primary: '#38bdf8', bg: '#0f172a', card: '#111111', border: '', accent: '#ffffff' };
    const inputs = { ...active('custom1'), customThemes: { ...slots, custom1: slot } };
    expect(customThemeVariables(inputs)['--card']).toBe('#1d2537');
    const advanced = customThemeVariables({
      ...inputs,
      customThemes: { ...slots, custom1: { ...slot, isAdvanced: true } },
    });
    expect(advanced).toMatchObject({
      '--card': '#111111',
      '--border': '#333a4a',
      '--accent': '#ffffff',
      '--accent-foreground': '#0f172a',
    });
  });

  it('takes the custom colours for a slot the map lacks and while a preset is active', () => {
    const inputs = {
      activeTheme: 'custom2',
      customThemes: {},
      customPrimaryColor: '#f59e0b',
      customBackgroundColor: '#ffffff',
    };
    expect(customThemeVariables(inputs)).toMatchObject({
      '--background': '#ffffff',
      '--primary': '#f59e0b',
      '--foreground': '#0f172a',
    });
    expect(customThemeVariables({ ...inputs, activeTheme: 'dark', customThemes: slots })['--background']).toBe(
      '#ffffff',
    );
  });

  it('writes one rule for the three slots and leaves out values that are not colours', () => {
    const css = customThemeCss({
      ...active('custom1'),
      customPrimaryColor: '#38bdf8',
      customThemes: { custom1: { primary: 'red;} body{display:none', bg: '#0f172a' } },
    });
    expect(css).toMatch(
      /^:root\[data-theme="custom1"\], :root\[data-theme="custom2"\], :root\[data-theme="custom3"\] \{/,
    );
    expect(css).not.toContain('display');
    expect(css).toContain('--background: #0f172a;');
    expect(css.match(/\{/g)).toHaveLength(1);
  });
});

describe('isLightTheme', () => {
  it.each([
    ['dark', true],
    ['zest', true],
    ['vibrant', true],
    ['midnight', true],
    ['snow', false],
    ['mica', false],
    ['rose', false],
    ['parchment', false],
  ])('preset %s is dark: %s', (id, dark) => {
    expect(isLightTheme(id, '#ffffff')).toBe(!dark);
  });

  it.each([
    ['custom1', '#0f172a', false],
    ['custom2', '#232323', false],
    ['custom3', '#f0f9ff', true],
    ['custom1', '#F0F9FF', true],
    ['custom3', '#fff', false],
    ['custom3', 'white', false],
    ['custom3', '#f0f9ffaa', false],
    ['unknown', '#ffffff', false],
  ])('%s on %s is light: %s', (id, background, light) => {
    expect(isLightTheme(id, background)).toBe(light);
  });
});
