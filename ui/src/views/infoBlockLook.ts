// The track information along the bottom of the artwork: its padding and the gradient that keeps
// the text readable over a cover, by whether there is a cover, whether a lyric hint shows under
// the artist, whether the lyrics overlay is open, and whether the theme is light.

export interface InfoBlockLook {
  className: string;
  background: string | undefined;
  /** The gradient's colours from the bottom edge up, evenly spaced (for a copy drawn on a canvas). */
  gradient: string[] | undefined;
}

// The clear ends name their colour, so that a canvas fades to it as the page's gradient does.
const CLEAR_BLACK = 'rgb(0 0 0 / 0)';
const CLEAR_WHITE = 'rgb(255 255 255 / 0)';

function rising(className: string, gradient: string[]): InfoBlockLook {
  return { className, gradient, background: `linear-gradient(to top, ${gradient.join(', ')})` };
}

export function infoBlockLook(
  hasCover: boolean,
  hintShown: boolean,
  lyricsOpen: boolean,
  light: boolean,
): InfoBlockLook {
  if (!hasCover) return { className: 'p-4', background: undefined, gradient: undefined };
  if (hintShown) {
    return rising(
      'p-4 pb-6',
      light
        ? ['rgb(255 255 255)', 'rgb(255 255 255 / 0.8)', CLEAR_WHITE]
        : ['rgb(0 0 0 / 0.95)', 'rgb(0 0 0 / 0.6)', CLEAR_BLACK],
    );
  }
  if (lyricsOpen) {
    return rising(
      'px-4 pt-16 pb-2 opacity-90',
      light ? ['rgb(255 255 255 / 0.8)', 'rgb(255 255 255 / 0.4)', CLEAR_WHITE] : ['rgb(0 0 0 / 0.6)', CLEAR_BLACK],
    );
  }
  return rising(
    'p-4 pt-12',
    light
      ? ['rgb(255 255 255)', 'rgb(255 255 255 / 0.6)', CLEAR_WHITE]
      : ['rgb(0 0 0 / 0.8)', 'rgb(0 0 0 / 0.4)', CLEAR_BLACK],
  );
}
