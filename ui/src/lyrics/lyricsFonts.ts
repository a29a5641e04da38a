// The lyrics families' font faces, kept out of the page's first stylesheet: their stylesheets
// (the CJK ones alone are most of the page's CSS) load when a view first draws with the family,
// the CJK ones as soon as the page has started (fonts.ts). Each family loads once; Inter is the
// page's own font and always there.
import { useEffect } from 'react';

const FACES: Record<string, () => Promise<unknown>[]> = {
  Roboto: () => [import('@fontsource/roboto/500.css'), import('@fontsource/roboto/700.css')],
  Outfit: () => [import('@fontsource/outfit/500.css'), import('@fontsource/outfit/700.css')],
  Lexend: () => [
    import('@fontsource/lexend/500.css'),
    import('@fontsource/lexend/600.css'),
    import('@fontsource/lexend/700.css'),
  ],
  'Noto Sans KR': () => [import('@fontsource/noto-sans-kr/400.css'), import('@fontsource/noto-sans-kr/700.css')],
  'Noto Sans JP': () => [import('@fontsource/noto-sans-jp/400.css'), import('@fontsource/noto-sans-jp/700.css')],
  'Noto Sans SC': () => [import('@fontsource/noto-sans-sc/400.css'), import('@fontsource/noto-sans-sc/700.css')],
  'Noto Sans TC': () => [import('@fontsource/noto-sans-tc/400.css'), import('@fontsource/noto-sans-tc/700.css')],
  'Playfair Display': () => [
    import('@fontsource/playfair-display/600.css'),
    import('@fontsource/playfair-display/600-italic.css'),
    import('@fontsource/playfair-display/700.css'),
  ],
  'JetBrains Mono': () => [import('@fontsource/jetbrains-mono/500.css'), import('@fontsource/jetbrains-mono/700.css')],
};

const loaded = new Map<string, Promise<void>>();

/** Loads the font faces of `family` (nothing for Inter or an unknown name); once per family. */
export function loadLyricsFont(family: string): Promise<void> {
  let loading = loaded.get(family);
  if (!loading) {
    loading = Promise.all(FACES[family]?.() ?? []).then(
      () => undefined,
      (error) => console.error(`Failed to load the font ${family}:`, error),
    );
    loaded.set(family, loading);
  }
  return loading;
}

/** Loads every family of `families` while the calling view is shown. */
export function useLyricsFonts(families: readonly string[]): void {
  const key = families.join('\n');
  useEffect(() => {
    for (const family of key.split('\n')) void loadLyricsFont(family);
  }, [key]);
}
