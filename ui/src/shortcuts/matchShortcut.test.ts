import { describe, expect, test } from 'vitest';
import { matchesCombo, matchesShortcut, normalisedCode } from './matchShortcut';
import { keyPress } from '../test/keyPress';

const press = keyPress;

describe('key matching', () => {
  test.each([
    ['KeyT', 't'],
    ['Digit1', '1'],
    ['BracketRight', 'bracketright'],
    ['ArrowUp', 'arrowup'],
  ])('code %s normalises to %s', (code, normal) => expect(normalisedCode(code)).toBe(normal));

  test.each([
    // combo, event, command is Control, matches
    ['Space', press(' ', 'Space'), false, true],
    ['Space', press('Spacebar', 'Space'), false, false],
    ['ArrowUp', press('ArrowUp', 'ArrowUp'), false, true],
    ['ArrowUp', press('ArrowUp', 'ArrowUp', { shiftKey: true }), false, false],
    ['P', press('p', 'KeyP'), false, true],
    ['P', press('π', 'KeyP'), false, true],
    [']', press(']', 'BracketRight'), false, true],
    [']', press('}', 'BracketRight', { shiftKey: true }), false, false],
    ['Shift+]', press('}', 'BracketRight', { shiftKey: true }), false, true],
    ['Shift+]', press(']', 'BracketRight'), false, false],
    ['Cmd+Shift+]', press('}', 'BracketRight', { shiftKey: true, metaKey: true }), false, true],
    ['Cmd+Shift+]', press('}', 'BracketRight', { shiftKey: true }), false, false],
    ['Shift+1', press('!', 'Digit1', { shiftKey: true }), false, true],
    ['Shift+Alt+Ctrl+K', press('k', 'KeyK', { shiftKey: true, altKey: true, ctrlKey: true }), false, true],
    ['Cmd+T', press('t', 'KeyT', { metaKey: true }), false, true],
    ['Cmd+T', press('t', 'KeyT', { ctrlKey: true }), false, false],
    ['Cmd+T', press('t', 'KeyT', { ctrlKey: true }), true, true],
    ['Cmd+T', press('t', 'KeyT', { metaKey: true }), true, false],
    ['Ctrl+T', press('t', 'KeyT', { ctrlKey: true }), true, true],
    ['Cmd+Ctrl+T', press('t', 'KeyT', { ctrlKey: true, metaKey: true }), true, true],
    ['Backquote', press('`', 'Backquote'), false, true],
  ])('%s against %o (Control as command: %s) → %s', (combo, event, commandIsControl, expected) => {
    expect(matchesCombo(event, combo, commandIsControl)).toBe(expected);
  });

  // WebKitGTK leaves metaKey false under Super: the page follows the key itself.
  test.each([
    // combo, event, Super held, matches
    ['Super+P', press('p', 'KeyP'), true, true],
    ['Super+P', press('p', 'KeyP'), false, false],
    ['P', press('p', 'KeyP'), true, false],
    ['Ctrl+Super+K', press('k', 'KeyK', { ctrlKey: true }), true, true],
    ['Ctrl+K', press('k', 'KeyK', { ctrlKey: true }), true, false],
    // A lone "Super" stored by an older recorder: not the binding of Super's own press.
    ['Super', press('Super', 'OSLeft'), true, false],
  ])('%s against %o (Super held: %s) → %s', (combo, event, superHeld, expected) => {
    expect(matchesCombo(event, combo, true, superHeld)).toBe(expected);
  });

  test.each([
    [{}, 'uses the fallback without a binding', press('p', 'KeyP'), true],
    [{ toggle_playlist: '' }, 'uses the fallback for an empty binding', press('p', 'KeyP'), true],
    [{ toggle_playlist: 'Alt+K' }, 'ignores the fallback once rebound', press('p', 'KeyP'), false],
    [{ toggle_playlist: 'Alt+K' }, 'matches the new binding', press('k', 'KeyK', { altKey: true }), true],
  ])('%o %s', (bindings, _what, event, expected) => {
    expect(matchesShortcut(event, 'toggle_playlist', 'P', bindings, false)).toBe(expected);
  });
});
