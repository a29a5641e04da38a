// The page's own font, bundled with the page so that it never asks the network for it. The
// lyrics families load when a view first draws with them (lyrics/lyricsFonts.ts).
import '@fontsource/inter/400.css';
import '@fontsource/inter/500.css';
import '@fontsource/inter/600.css';
import '@fontsource/inter/700.css';
import '@fontsource/inter/800.css';
import { loadLyricsFont } from './lyrics/lyricsFonts';

/**
 * The faces that draw Korean, Japanese and Chinese, which a desktop may have no font for. Track
 * data and lyrics can hold them anywhere (playlist, titles, hints, the tag editor's fields), so
 * their rules are declared as the page starts, just after it, not on the first view that names
 * the family. Each rule covers a slice of the script (its unicode-range): a face file loads only
 * once a character of its slice is drawn.
 */
export const SCRIPT_FAMILIES = ['Noto Sans KR', 'Noto Sans JP', 'Noto Sans SC', 'Noto Sans TC'] as const;

for (const family of SCRIPT_FAMILIES) void loadLyricsFont(family);
