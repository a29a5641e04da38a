import type { Plugin } from 'vite';

// The @fontsource stylesheets list a .woff file after each .woff2 for old browsers. The web
// view reads woff2, so the fallbacks would only double the size of the embedded page.
export function woff2Only(): Plugin {
  return {
    name: 'calyphon-woff2-only',
    enforce: 'pre',
    transform(code, id) {
      if (!/[\\/]@fontsource[\\/].*\.css$/.test(id)) return null;
      return { code: code.replace(/,\s*url\([^)]*\.woff\)\s*format\('woff'\)/g, ''), map: null };
    },
  };
}
