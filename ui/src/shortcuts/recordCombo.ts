// Turns a key press made while a shortcut is being rebound into combo text. Modifiers are
// written Super, Cmd, Ctrl, Shift, Alt; the key is written in its unshifted form, so that what is
// recorded reads the way the matcher and the default bindings spell keys.

import { isSuperKey } from './superKey';

export type RecordedKey = Pick<KeyboardEvent, 'key' | 'code' | 'metaKey' | 'ctrlKey' | 'shiftKey' | 'altKey'>;

/** What a press does to a recording under way. */
export type RecordOutcome = { kind: 'cancel' } | { kind: 'ignore' } | { kind: 'combo'; combo: string };

/** Modifier keys on their own never make a combo: they are waited past. */
const LONE_MODIFIERS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'CapsLock']);

/** What Shift turns each key into on a US layout, back to the key's own character. */
const UNSHIFTED: Record<string, string> = {
  '{': '[',
  '}': ']',
  '|': '\\',
  ':': ';',
  '"': "'",
  '<': ',',
  '>': '.',
  '?': '/',
  '~': '`',
  '!': '1',
  '@': '2',
  '#': '3',
  $: '4',
  '%': '5',
  '^': '6',
  '&': '7',
  '*': '8',
  '(': '9',
  ')': '0',
  _: '-',
  '+': '=',
};

/**
 * A dead key types nothing useful, and Option turns letters into other characters, so both
 * are named by the physical key instead: "KeyT" → "T", "Digit5" → "5".
 */
function keyName(event: RecordedKey): string {
  const fromCode = event.key === 'Dead' || (event.altKey && event.key.length === 1);
  const name = fromCode ? event.code.replace('Key', '').replace('Digit', '') : event.key;
  const unshifted = event.shiftKey ? (UNSHIFTED[name] ?? name) : name;
  if (unshifted === ' ') return 'Space';
  return unshifted.length === 1 ? unshifted.toUpperCase() : unshifted;
}

/** `superHeld`: the Super key is down (a modifier that `metaKey` does not report everywhere). */
export function recordCombo(event: RecordedKey, superHeld = false): RecordOutcome {
  if (event.key === 'Escape') return { kind: 'cancel' };
  if (LONE_MODIFIERS.has(event.key) || isSuperKey(event)) return { kind: 'ignore' };
  const prefix =
    (superHeld && !event.metaKey ? 'Super+' : '') +
    (event.metaKey ? 'Cmd+' : '') +
    (event.ctrlKey ? 'Ctrl+' : '') +
    (event.shiftKey ? 'Shift+' : '') +
    (event.altKey ? 'Alt+' : '');
  return { kind: 'combo', combo: prefix + keyName(event) };
}

/** System-wide shortcut ids start with "g_"; every other id is an app shortcut's. */
export function isGlobalShortcutId(id: string): boolean {
  return id.startsWith('g_');
}
