// Type-ahead in a list of names, as a native list box has it: the letters typed in quick
// succession name the row to go to, and one letter typed again goes on to the next row it starts.

/** A pause longer than this between two keys starts a new word. */
export const TYPE_AHEAD_PAUSE_MS = 1000;

/** The row that `typed` leads to from row `current` (−1 for none), or −1 when no row matches. */
export function typedRow(names: readonly string[], typed: string, current: number): number {
  const wanted = typed.toLowerCase();
  const oneLetter = [...wanted].every((letter) => letter === wanted[0]);
  // One letter, once or again and again, steps through the rows it starts after the current one;
  // a word stays on the current row while that still matches.
  const prefix = oneLetter ? wanted[0] : wanted;
  const start = oneLetter ? current + 1 : Math.max(current, 0);
  for (let step = 0; step < names.length; step++) {
    const row = (start + step) % names.length;
    if (names[row].toLowerCase().startsWith(prefix)) return row;
  }
  return -1;
}

/** The word typed so far, for one list: `type` takes each key and answers the word it makes. */
export function createTypeAhead() {
  let word = '';
  let lastAt = -Infinity;
  return {
    /** Whether `key` goes into the word: a printable key, a space only inside a word. */
    takes(key: string, at: number): boolean {
      return key.length === 1 && (key !== ' ' || (word !== '' && at - lastAt <= TYPE_AHEAD_PAUSE_MS));
    },
    type(key: string, at: number): string {
      word = at - lastAt > TYPE_AHEAD_PAUSE_MS ? key : word + key;
      lastAt = at;
      return word;
    },
  };
}
