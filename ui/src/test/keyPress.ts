/** A key press as the shortcut code reads it: no modifier held unless `mods` says so. */
export interface PlainKeyPress {
  key: string;
  code: string;
  metaKey: boolean;
  ctrlKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

export const keyPress = (key: string, code: string, mods: Partial<PlainKeyPress> = {}): PlainKeyPress => ({
  key,
  code,
  metaKey: false,
  ctrlKey: false,
  shiftKey: false,
  altKey: false,
  ...mods,
});
