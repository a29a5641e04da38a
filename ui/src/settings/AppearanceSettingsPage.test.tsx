import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { sliderValueText } from './lyricsControls';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { AppearanceSettingsPage } from './AppearanceSettingsPage';

let bridge: FakeBridge;
const state = () => useInterfaceStore.getState();

beforeEach(() => {
  bridge = installFakeBridge({ label: 'settings' });
  useInterfaceStore.setState(defaultState());
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

it.each([
  [24, 'px', '24PX'],
  [0.3, 'percent', '30%'],
  [0.75, 'percent', '75%'],
  [1.5, 'px1', '1.5PX'],
  [0.1, 'px1', '0.1PX'],
] as const)('the slider value %s in %s reads %s', (value, unit, text) => {
  expect(sliderValueText(value, unit)).toBe(text);
});

// Queries by role weigh every element of this long page, which is slow on a loaded machine:
// the controls are found by their text and labels instead.
const button = (text: string | RegExp) => screen.getByText(text).closest('button')!;

describe('AppearanceSettingsPage', () => {
  beforeEach(() => void render(<AppearanceSettingsPage />));

  it('with a preset active every slot is a button; choosing one opens its editor with its colours', async () => {
    expect(screen.queryByLabelText('Custom Second editor')).toBeNull();
    fireEvent.click(button('Custom Second'));
    await act(() => settle());
    expect(screen.getByLabelText('Custom Second editor')).toBeTruthy();
    expect([state().customPrimaryColor, state().customBackgroundColor]).toEqual(['#E32400', '#232323']);
  });

  it('hides the four advanced pickers while "Advanced" is off, keeping their values', async () => {
    act(() => state().setActiveTheme('custom2'));
    expect(screen.getByLabelText('Accent')).toBeTruthy();
    fireEvent.click(screen.getByLabelText('Advanced'));
    await act(() => settle());
    expect(screen.queryByLabelText('Accent')).toBeNull();
    expect(state().customThemes.custom2.accent).toBe('#FFFFFF');
  });

  it.each([
    [true, 2],
    [false, 40],
  ])('"Reset Settings" answered %s leaves the blur at %s', async (yes, blur) => {
    bridge.answer('plugin:dialog|ask', yes);
    act(() => state().setLyricsBlur(40));
    fireEvent.click(button('Reset Settings'));
    await act(() => settle());
    expect(bridge.callsOf('plugin:dialog|ask')).toEqual([
      { message: 'Reset all lyrics display settings to defaults?', title: 'Reset Lyrics Settings', kind: 'warning' },
    ]);
    expect(state().lyricsBlur).toBe(blur);
  });

  it('the outline sliders disappear while the outline is off', async () => {
    act(() => state().setLyricsOutlineWidth(2.5));
    fireEvent.click(screen.getByLabelText('Enable Outline'));
    await act(() => settle());
    expect(screen.queryByLabelText('Outline Width')).toBeNull();
    expect(state().lyricsOutlineWidth).toBe(2.5);
  });

  // At the window's narrowest a button holds about one word: "JetBrains Mono" goes on two lines,
  // "(简体中文)" stays whole (Chinese text may otherwise break between any two characters).
  it('lets the font buttons break between words only', () => {
    for (const label of ['JetBrains Mono', 'Noto Sans SC (简体中文)', 'Noto Sans KR (한국어)']) {
      const style = getComputedStyle(screen.getByTitle(label));
      expect([label, style.wordBreak, style.overflowWrap]).toEqual([label, 'keep-all', 'normal']);
    }
  });

  it('the size slider hands whole numbers to the store', () => {
    fireEvent.change(screen.getByLabelText('Lyrical font size'), { target: { value: '31' } });
    expect(state().lyricsFontSize).toBe(31);
    expect(screen.getByText('31PX')).toBeTruthy();
  });
});
