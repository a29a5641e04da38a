import { expect, it, vi } from 'vitest';

const loadLyricsFont = vi.hoisted(() => vi.fn((_family: string) => Promise.resolve()));
vi.mock('./lyrics/lyricsFonts', () => ({ loadLyricsFont }));

// A family named only in a font-family list is never loaded: its rules must be there first.
it('declares the Korean, Japanese and Chinese faces as the page starts', async () => {
  await import('./fonts');
  expect(loadLyricsFont.mock.calls.map(([family]) => family).sort()).toEqual([
    'Noto Sans JP',
    'Noto Sans KR',
    'Noto Sans SC',
    'Noto Sans TC',
  ]);
});
