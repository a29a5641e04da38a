import { describe, expect, test } from 'vitest';
import { comboKey, comboModifiers, displayCombo, toAccelerator } from './combo';

describe('combo text', () => {
  test.each([
    ['Space', { super: false, cmd: false, ctrl: false, shift: false, alt: false }, 'Space'],
    ['Cmd+Shift+]', { super: false, cmd: true, ctrl: false, shift: true, alt: false }, ']'],
    ['Alt+Ctrl+ArrowUp', { super: false, cmd: false, ctrl: true, shift: false, alt: true }, 'ArrowUp'],
    ['Shift+Cmd+T', { super: false, cmd: true, ctrl: false, shift: true, alt: false }, 'T'],
    ['Super+Shift+R', { super: true, cmd: false, ctrl: false, shift: true, alt: false }, 'R'],
  ])('%s reads as its modifiers and key', (combo, modifiers, key) => {
    expect(comboModifiers(combo)).toEqual(modifiers);
    expect(comboKey(combo)).toBe(key);
  });

  test.each([
    ['Cmd+T', 'Ctrl', 'Alt', 'Ctrl+T'],
    ['Cmd+Shift+[', 'Cmd', 'Opt', 'Cmd+Shift+['],
    ['Opt+Cmd+P', 'Ctrl', 'Alt', 'Alt+Ctrl+P'],
    ['Shift+E', 'Ctrl', 'Alt', 'Shift+E'],
    ['Super+Shift+R', 'Ctrl', 'Alt', 'Super+Shift+R'],
  ])('%s is shown as %s/%s labels give', (combo, command, option, shown) => {
    expect(displayCombo(combo, command, option)).toBe(shown);
  });

  // On a host without a Command key "Cmd" is Control there too, as it is shown and matched.
  test.each([
    ['Cmd+Alt+P', 'Command+Alt+P', 'Control+Alt+P'],
    ['Ctrl+Shift+Space', 'Control+Shift+Space', 'Control+Shift+Space'],
    ['Opt+K', 'Alt+K', 'Alt+K'],
    ['Option+K', 'Alt+K', 'Alt+K'],
    ['  Cmd+Ctrl+ArrowRight ', 'Command+Control+ArrowRight', 'Command+Control+ArrowRight'],
    ['Shift+F5', 'Shift+F5', 'Shift+F5'],
    ['Super+Alt+N', 'Super+Alt+N', 'Super+Alt+N'],
  ])('%s is handed to the service as %s, where Cmd is Control as %s', (combo, withCommand, withControl) => {
    expect(toAccelerator(combo, false)).toBe(withCommand);
    expect(toAccelerator(combo, true)).toBe(withControl);
  });
});
