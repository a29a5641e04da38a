// The track information along the bottom of the artwork: its padding and the gradient that keeps
// the text readable over a cover, by whether there is a cover, whether a lyric hint shows under
// the artist, whether the lyrics overlay is open, and whether the theme is light.

export interface InfoBlockLook {
  className: string;
  background: string | undefined;
}

export function infoBlockLook(hasCover: boolean, hintShown: boolean, lyricsOpen: boolean, light: boolean): InfoBlockLook {
  if (!hasCover) return { className: 'p-4', background: undefined };
  if (hintShown) {
    return {
      className: 'p-4 pb-6',
      background: light
        ? 'linear-gradient(to top, rgb(255 255 255), rgb(255 255 255 / 0.8), transparent)'
        : 'linear-gradient(to top, rgb(0 0 0 / 0.95), rgb(0 0 0 / 0.6), transparent)',
    };
  }
  if (lyricsOpen) {
    return {
      className: 'px-4 pt-16 pb-2 opacity-90',
      background: light
        ? 'linear-gradient(to top, rgb(255 255 255 / 0.8), rgb(255 255 255 / 0.4), transparent)'
        : 'linear-gradient(to top, rgb(0 0 0 / 0.6), transparent)',
    };
  }
  return {
    className: 'p-4 pt-12',
    background: light
      ? 'linear-gradient(to top, rgb(255 255 255), rgb(255 255 255 / 0.6), transparent)'
      : 'linear-gradient(to top, rgb(0 0 0 / 0.8), rgb(0 0 0 / 0.4), transparent)',
  };
}
