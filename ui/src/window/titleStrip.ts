// Where the window buttons sit over the title strip of the settings and tag editor pages: the
// system's own at the left on macOS, the program's row at the right end elsewhere (the native
// side lays minimize, maximize and close over the strip's right end, 36 px high). The strip keeps
// that space free of its own content.
export function titleStripInset(isMac: boolean): string {
  return isMac ? 'pl-[84px]' : 'pl-4 pr-[104px]';
}
