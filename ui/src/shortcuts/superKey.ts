// The Super key as a modifier. WebKitGTK reports it as a key of its own (key "Super", code
// "OSLeft") and never sets `metaKey`, so whether it is held is followed here from its own
// presses and releases. Combos write it "Super+", which the shortcut display shows as it stands
// and the system-wide shortcut service reads as the Super key.

const SUPER_KEYS = new Set(['Super', 'Meta', 'OS', 'Hyper']);
const SUPER_CODES = new Set(['OSLeft', 'OSRight', 'MetaLeft', 'MetaRight']);

/** Whether the press is of the Super key itself (or of what a browser calls it). */
export function isSuperKey(event: Pick<KeyboardEvent, 'key' | 'code'>): boolean {
  return SUPER_KEYS.has(event.key) || SUPER_CODES.has(event.code);
}

let held = false;
let following = false;

/** Starts following the Super key on `target` (once per page; later calls do nothing). */
export function followSuperKey(target: Window = window): void {
  if (following) return;
  following = true;
  // Capture phase: known before any other listener reads the press that follows.
  target.addEventListener('keydown', (e) => isSuperKey(e) && (held = true), true);
  target.addEventListener('keyup', (e) => isSuperKey(e) && (held = false), true);
  // A release the page never sees (the window manager took it, the focus went) must not leave
  // Super held for good.
  target.addEventListener('blur', () => (held = false));
}

/** Whether Super is held down now, as far as the page has seen. */
export const superKeyHeld = (): boolean => held;
