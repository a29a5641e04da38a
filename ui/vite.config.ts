/// <reference types="vitest/config" />
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';
import { woff2Only } from './build/woff2-only.ts';
import { keepOutOfEntry } from './build/keep-out-of-entry.ts';

export default defineConfig({
  plugins: [
    woff2Only(),
    react(),
    tailwindcss(),
    keepOutOfEntry(['src/settings/SettingsWindow.tsx', 'src/tagEditor/TagEditorWindow.tsx']),
  ],
  // The native side serves the page from its own URI scheme, so every asset is
  // referenced relative to index.html.
  base: './',
  build: {
    outDir: '../dist',
    emptyOutDir: true,
  },
  test: {
    environment: 'jsdom',
    include: ['src/**/*.test.{ts,tsx}'],
    benchmark: { include: ['src/**/*.bench.ts'] },
    restoreMocks: true,
    setupFiles: ['src/test/setup.ts'],
    // The first test of a file also pays for importing and first rendering its views, which on a
    // busy two-core machine can take longer than Vitest's default 5 s.
    testTimeout: 20_000,
  },
});
