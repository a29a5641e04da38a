// What a file dragged onto the tag editor would be used for, told by its name's ending.
export type DragKind = 'cover' | 'lyrics' | 'audio';

const KINDS: [DragKind, RegExp][] = [
  ['cover', /\.(jpg|jpeg|png|webp|gif)$/],
  ['lyrics', /\.lrc$/],
  ['audio', /\.(mp3|flac|wav|m4a|ogg|aac|alac)$/],
];

export function fileKind(path: string): DragKind | null {
  const name = path.toLowerCase();
  return KINDS.find(([, ending]) => ending.test(name))?.[0] ?? null;
}

/** The file the window was opened for: the query value "path", percent-decoded. */
export function pathFromSearch(search: string): string {
  return new URLSearchParams(search).get('path') ?? '';
}
