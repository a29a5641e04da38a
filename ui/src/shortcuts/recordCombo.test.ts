import { describe, expect, it } from 'vitest';
import { isGlobalShortcutId, recordCombo } from './recordCombo';
import { keyPress } from '../test/keyPress';

const press = keyPress;

describe('recordCombo', () => {
  it.each([
    ['Shift with the "]" key', press('}', 'BracketRight', { shiftKey: true }), 'Shift+]'],
    ['Command, Shift and the "]" key', press('}', 'BracketRight', { metaKey: true, shiftKey: true }), 'Cmd+Shift+]'],
    ['Option and T, named by the physical key', press('†', 'KeyT', { altKey: true }), 'Alt+T'],
    ['Shift and 1', press('!', 'Digit1', { shiftKey: true }), 'Shift+1'],
    ['the space bar', press(' ', 'Space'), 'Space'],
    ['Option and the space bar', press(' ', 'Space', { altKey: true }), 'Alt+Space'],
    ['a letter, in capitals', press('p', 'KeyP'), 'P'],
    ['Control and a letter', press('k', 'KeyK', { ctrlKey: true }), 'Ctrl+K'],
    [
      'every modifier, in the order Cmd Ctrl Shift Alt',
      press('Ø', 'KeyO', { metaKey: true, ctrlKey: true, shiftKey: true, altKey: true }),
      'Cmd+Ctrl+Shift+Alt+O',
    ],
    ['a dead key, by its physical key', press('Dead', 'BracketLeft'), 'BracketLeft'],
    ['Option and a digit', press('¡', 'Digit1', { altKey: true }), 'Alt+1'],
    ['an arrow key, by its value', press('ArrowUp', 'ArrowUp'), 'ArrowUp'],
    ['Shift and a named key', press('F5', 'F5', { shiftKey: true }), 'Shift+F5'],
    ['Shift and the backquote key', press('~', 'Backquote', { shiftKey: true }), 'Shift+`'],
    ['Shift and "=" (plus)', press('+', 'Equal', { shiftKey: true }), 'Shift+='],
    ['Shift and "-" (underscore)', press('_', 'Minus', { shiftKey: true }), 'Shift+-'],
    ['Shift and the backslash key', press('|', 'Backslash', { shiftKey: true }), 'Shift+\\'],
    ['Shift and the apostrophe key', press('"', 'Quote', { shiftKey: true }), "Shift+'"],
    ['Shift and 0', press(')', 'Digit0', { shiftKey: true }), 'Shift+0'],
    ['a shifted character typed without Shift is kept', press('?', 'Slash'), '?'],
  ])('%s records %s', (_what, event, combo) => {
    expect(recordCombo(event)).toEqual({ kind: 'combo', combo });
  });

  it.each(['Shift', 'Control', 'Alt', 'Meta', 'CapsLock'])('%s alone is waited past', (key) => {
    expect(recordCombo(press(key, `${key}Left`, { shiftKey: key === 'Shift' }))).toEqual({ kind: 'ignore' });
  });

  it.each([press('Escape', 'Escape'), press('Escape', 'Escape', { ctrlKey: true })])('Escape cancels', (event) => {
    expect(recordCombo(event)).toEqual({ kind: 'cancel' });
  });

  it.each([
    ['g_play_pause', true],
    ['play_pause', false],
  ])('%s is system-wide: %s', (id, global) => {
    expect(isGlobalShortcutId(id)).toBe(global);
  });
});
