// The page's own font, bundled with the page so that it never asks the network for it. The
// lyrics families load when a view first draws with them (lyrics/lyricsFonts.ts).
import '@fontsource/inter/400.css';
import '@fontsource/inter/500.css';
import '@fontsource/inter/600.css';
import '@fontsource/inter/700.css';
import '@fontsource/inter/800.css';
