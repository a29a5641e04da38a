// Combo text: modifier tokens ("Super+", "Cmd+", "Ctrl+", "Shift+", "Alt+") followed by a key name. This
// file reads it and turns it into the two other forms the page needs: the one shown to the
// user and the accelerator handed to the system-wide shortcut service.

export interface ComboModifiers {
  super: boolean;
  cmd: boolean;
  ctrl: boolean;
  shift: boolean;
  alt: boolean;
}

/** Tokens are looked for anywhere in the text, so their order does not matter. */
export function comboModifiers(combo: string): ComboModifiers {
  return {
    super: combo.includes('Super+'),
    cmd: combo.includes('Cmd+'),
    ctrl: combo.includes('Ctrl+'),
    shift: combo.includes('Shift+'),
    alt: combo.includes('Alt+'),
  };
}

/** The key name: everything after the last "+". */
export function comboKey(combo: string): string {
  return combo.slice(combo.lastIndexOf('+') + 1);
}

/** The combo as shown: "Cmd" and "Opt" become the platform's own key labels. */
export function displayCombo(combo: string, commandLabel: string, optionLabel: string): string {
  return combo.replace('Cmd+', `${commandLabel}+`).replace('Opt+', `${optionLabel}+`);
}

/**
 * The accelerator text the system-wide shortcut service understands. `commandIsControl`: the
 * host has no Command key of its own, so "Cmd+" (without "Ctrl+") is Control, as the combo is
 * shown there and as the app shortcuts read it; the service's "Command" would be another key.
 */
export function toAccelerator(combo: string, commandIsControl: boolean): string {
  const { cmd, ctrl } = comboModifiers(combo);
  return combo
    .replace('Cmd+', commandIsControl && cmd && !ctrl ? 'Control+' : 'Command+')
    .replace('Ctrl+', 'Control+')
    .replace('Opt+', 'Alt+')
    .replace('Option+', 'Alt+')
    .trim();
}
