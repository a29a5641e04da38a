// Whether a key press is the binding of an app shortcut. Modifiers must be exactly the
// combo's; the key is compared both by the value it typed and by the physical key, so that
// "Shift+]" still matches although Shift makes the key type "}".
import { comboKey, comboModifiers } from './combo';

export type KeyPress = Pick<KeyboardEvent, 'key' | 'code' | 'metaKey' | 'ctrlKey' | 'shiftKey' | 'altKey'>;

/** The physical key's code without "Key"/"Digit", in lower case: "KeyT" → "t", "Digit1" → "1". */
export function normalisedCode(code: string): string {
  return code.replace(/^(Key|Digit)/, '').toLowerCase();
}

const CODE_OF: Record<string, string> = {
  '[': 'bracketleft',
  '{': 'bracketleft',
  ']': 'bracketright',
  '}': 'bracketright',
};

/**
 * `commandIsControl`: the host has no Command key of its own, so "Cmd+" (without "Ctrl+")
 * stands for Control, as its label there says.
 */
export function matchesCombo(event: KeyPress, combo: string, commandIsControl: boolean, superHeld = false): boolean {
  const wanted = comboModifiers(combo);
  // Super is its own modifier (the press of Super itself included: a stored lone "Super" is no
  // binding of that press).
  if ((superHeld && !event.metaKey) !== wanted.super) return false;
  const cmdAsControl = commandIsControl && wanted.cmd && !wanted.ctrl;
  const wantsMeta = wanted.cmd && !cmdAsControl;
  const wantsCtrl = wanted.ctrl || cmdAsControl;
  if (event.metaKey !== wantsMeta || event.ctrlKey !== wantsCtrl) return false;
  if (event.shiftKey !== wanted.shift || event.altKey !== wanted.alt) return false;

  const keyPart = comboKey(combo).toLowerCase();
  const key = event.key.toLowerCase();
  if (keyPart === 'space') return event.key === ' ';
  if (keyPart.startsWith('arrow')) return key === keyPart;
  const codePart = CODE_OF[keyPart] ?? keyPart;
  return key === keyPart || normalisedCode(event.code) === codePart;
}

/** The user's binding of `id` when there is a non-empty one, else `fallback`. */
export function matchesShortcut(
  event: KeyPress,
  id: string,
  fallback: string,
  bindings: Record<string, string>,
  commandIsControl: boolean,
  superHeld = false,
): boolean {
  const bound = bindings[id];
  return matchesCombo(event, typeof bound === 'string' && bound !== '' ? bound : fallback, commandIsControl, superHeld);
}
