import { readFileSync } from 'node:fs';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { MotionGlobalConfig } from 'motion/react';
import { Profiler } from 'react';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { entries } from '../test/storeHarness';
import { ArtworkPanel } from '../views/ArtworkPanel';
import { CompactPlayer } from '../views/CompactPlayer';

const TIMED = '[ar:Someone]\n[00:05.00]first line\n[00:10.00][Chorus]\n[00:15.00]third line';

let bridge: FakeBridge;

function playing(lyrics: string | null, extra: Record<string, unknown> = {}) {
  const [entry] = entries('Song');
  useInterfaceStore.setState({ ...defaultState(), currentTrack: { ...entry, lyrics }, ...extra });
}

const overlay = () => screen.queryByTestId('lyrics-overlay');
const hint = () => screen.queryByTestId('lyric-hint');

// Leaving lines are gone at once, so the tests see the end state rather than a fade.
beforeAll(() => void (MotionGlobalConfig.skipAnimations = true));
afterAll(() => void (MotionGlobalConfig.skipAnimations = false));
beforeEach(() => {
  bridge = installFakeBridge();
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

describe('the lyrics overlay in the artwork panel', () => {
  it('opens only over a track that has lyrics', () => {
    playing('', { isLyricsOpen: true });
    render(<ArtworkPanel />);
    expect(overlay()).toBeNull();
    act(() => useInterfaceStore.setState({ currentTrack: { ...entries('Song')[0], lyrics: 'words' } }));
    expect(overlay()).not.toBeNull();
  });

  it('gives the information block the open-overlay look only while the overlay shows', () => {
    const cover = 'data:image/png;base64,AA';
    playing(null, { isLyricsOpen: true });
    act(() => useInterfaceStore.setState({ currentTrack: { ...useInterfaceStore.getState().currentTrack!, cover } }));
    render(<ArtworkPanel />);
    const info = () => screen.getByText('Song').parentElement!.className;
    expect(info()).toContain('pt-12');
    act(() =>
      useInterfaceStore.setState({ currentTrack: { ...useInterfaceStore.getState().currentTrack!, lyrics: 'words' } }),
    );
    expect(overlay()).not.toBeNull();
    expect(info()).toContain('pt-16');
  });

  it('shows the three slots around the sung line, markers and all', () => {
    playing(TIMED, { isLyricsOpen: true, currentTime: 0 });
    render(<ArtworkPanel />);
    const texts = () => Array.from(overlay()!.querySelectorAll('p'), (p) => p.textContent);
    expect(texts()).toEqual(['first line']);
    act(() => useInterfaceStore.setState({ currentTime: 11 }));
    expect(texts()).toEqual(['first line', '[Chorus]', 'third line']);
  });

  // WebKit keeps memory for every element and script animation a line's entry makes: ten a
  // minute of song added up to some 2.5 MiB a minute. Each slot's entry restarts the stylesheet
  // animation of the element it already has.
  it('enters each new line on the slot’s own element, its animation started again', () => {
    // As WebKit does, an element lists its entry animation only until it has finished.
    const restarts = new Map<Element, number>();
    const animate = (HTMLElement.prototype.animate = vi.fn());
    HTMLElement.prototype.getAnimations = function (this: HTMLElement) {
      if (restarts.has(this)) return [];
      restarts.set(this, 0);
      const count = () => restarts.set(this, restarts.get(this)! + 1);
      return [{ currentTime: 0, play: count }] as unknown as Animation[];
    };
    try {
      playing('[00:05.00]one\n[00:10.00]two\n[00:15.00]three\n[00:20.00]four\n[00:25.00]five', {
        isLyricsOpen: true,
        currentTime: 11,
      });
      render(<ArtworkPanel />);
      const slots = () => [...screen.getByTestId('lyrics-lines').querySelectorAll('p')];
      const before = slots();
      expect(before.map((p) => p.textContent)).toEqual(['one', 'two', 'three']);
      act(() => useInterfaceStore.setState({ currentTime: 16 }));
      act(() => useInterfaceStore.setState({ currentTime: 21 }));
      expect(slots().map((p) => p.textContent)).toEqual(['three', 'four', 'five']);
      expect(slots().every((p, i) => p === before[i])).toBe(true);
      // The first entry, then one start again for each of the two new lines.
      expect(before.map((p) => restarts.get(p))).toEqual([3, 3, 3]);
      expect(animate).not.toHaveBeenCalled();
    } finally {
      delete (HTMLElement.prototype as Partial<HTMLElement>).animate;
      delete (HTMLElement.prototype as Partial<HTMLElement>).getAnimations;
    }
  });

  // The information block's words take 8 px of padding, a 20 px title and a 15 px artist line
  // along the bottom; a lyric wrapped over many lines must be cut above them, not drawn on them.
  it('clips the timed lines to a box clear of the title and artist', () => {
    playing('[00:01.00]' + 'a long sung line that wraps '.repeat(12), { isLyricsOpen: true, currentTime: 2 });
    render(<ArtworkPanel />);
    const box = screen.getByTestId('lyrics-lines');
    expect(getComputedStyle(box).overflow).toBe('hidden');
    expect(parseFloat(box.style.bottom)).toBeGreaterThanOrEqual(8 + 20 + 15);
    expect([...overlay()!.querySelectorAll('p')].every((p) => box.contains(p))).toBe(true);
  });

  it('changes the size by one per wheel step on timed lyrics, within 12 to 50', () => {
    playing(TIMED, { isLyricsOpen: true, lyricsFontSize: 13 });
    render(<ArtworkPanel />);
    fireEvent.wheel(overlay()!, { deltaY: 40 });
    fireEvent.wheel(overlay()!, { deltaY: 40 });
    expect(useInterfaceStore.getState().lyricsFontSize).toBe(12);
    fireEvent.wheel(overlay()!, { deltaX: 40, deltaY: 0 });
    expect(useInterfaceStore.getState().lyricsFontSize).toBe(13);
    const sync = bridge.callsOf('plugin:event|emit').at(-1);
    expect(sync).toMatchObject({ event: 'sync-settings', payload: { lyricsFontSize: 13 } });
  });

  it('scrolls plain lyrics without touching the size, in dark text on a light theme', () => {
    playing('[ti:Song]\nHello\nworld', { isLyricsOpen: true, activeTheme: 'rose', lyricsOverlayOpacity: 0.5 });
    render(<ArtworkPanel />);
    fireEvent.wheel(overlay()!, { deltaY: 40 });
    expect(useInterfaceStore.getState().lyricsFontSize).toBe(24);
    expect(screen.getByTestId('lyrics-tint').style.backgroundColor).toBe('rgba(255, 255, 255, 0.5)');
    const text = screen.getByText(/Hello/);
    expect(text.textContent).toBe('Hello\nworld');
    expect(text.className).toContain('text-[#0f172a]');
  });

  it('says there are none when plain lyrics are only identification tags', () => {
    playing('[ti:Song]\n[ar:Someone]', { isLyricsOpen: true });
    render(<ArtworkPanel />);
    expect(screen.getByText('No lyrics found for this track')).toBeTruthy();
  });

  it('outlines the text only while the outline is on', () => {
    playing('words', { isLyricsOpen: true, lyricsOutlineWidth: 2, lyricsOutlineAlpha: 0.5 });
    render(<ArtworkPanel />);
    expect(overlay()!.style.textShadow).toContain('-2px -2px 0 rgb(0 0 0 / 0.5)');
    act(() => useInterfaceStore.setState({ lyricsOutlineEnabled: false }));
    expect(overlay()!.style.textShadow).toBe('');
  });
});

describe('the players’ lyric hint', () => {
  it('in the artwork panel follows the sung line and hides before it, on a marker and under the overlay', async () => {
    playing(TIMED, { currentTime: 1 });
    render(<ArtworkPanel />);
    expect(hint()).toBeNull();
    act(() => useInterfaceStore.setState({ currentTime: 6 }));
    expect(hint()!.textContent).toBe('first line');
    act(() => useInterfaceStore.setState({ currentTime: 11 }));
    await waitFor(() => expect(hint()).toBeNull());
    act(() => useInterfaceStore.setState({ currentTime: 16 }));
    expect(hint()!.textContent).toBe('third line');
    act(() => useInterfaceStore.setState({ isLyricsOpen: true }));
    await waitFor(() => expect(hint()).toBeNull());
  });

  it('in the artwork panel shows the first plain line', () => {
    playing('[Intro]\n[Verse 1] Opening words\nmore');
    render(<ArtworkPanel />);
    expect(hint()!.textContent).toBe('Opening words');
  });

  it('in the compact player shows the sung line, or the first plain line', () => {
    playing(TIMED, { currentTime: 16 });
    render(<CompactPlayer />);
    const box = screen.getByTestId('compact-lyric');
    expect(box.textContent).toBe('third line');
    act(() => useInterfaceStore.setState({ currentTrack: { ...entries('Other')[0], lyrics: '[ti:x]' } }));
    expect(box.textContent).toBe('Lyrics');
  });

  it('re-renders the artwork panel only when the sung line changes, not on every position update', () => {
    playing(TIMED, { currentTime: 5.1, isLyricsOpen: true });
    let renders = 0;
    render(
      <Profiler id="artwork" onRender={() => renders++}>
        <ArtworkPanel />
      </Profiler>,
    );
    const settled = renders;
    for (const time of [5.2, 5.3, 6, 7.5, 9.9]) act(() => useInterfaceStore.setState({ currentTime: time }));
    expect(renders).toBe(settled);
    act(() => useInterfaceStore.setState({ currentTime: 10.1 }));
    expect(renders).toBeGreaterThan(settled);
  });
});

// The layers over the artwork blur a copy of what lies beneath them instead of using a backdrop
// filter, which the compositor would blur anew for every frame of the page's animations: the
// settings must still reach the blur, the copy must show what the layer covers, and the coverless
// disc must hold no animation while a layer hides it.
const COVER = 'data:image/png;base64,AA';
function open(cover: string | null, extra: Record<string, unknown>) {
  const [entry] = entries('Song');
  useInterfaceStore.setState({
    ...defaultState(),
    currentTrack: { ...entry, cover, lyrics: 'words' },
    isPlaying: true,
    ...extra,
  });
  render(<ArtworkPanel />);
}

/** Each blurred copy in the artwork: its blur, and what it shows (the cover's address or the disc);
 * first the pictures blurred once, then the copies under a blur filter. */
function copies() {
  const pictures = screen
    .queryAllByTestId('blurred-picture')
    .map((picture) => [Number(picture.dataset.radius), picture.dataset.picture]);
  const filtered = screen.queryAllByTestId('painted-blur').map((copy) => {
    const blur = copy.previousElementSibling!.querySelector('feGaussianBlur')!.getAttribute('stdDeviation');
    const shows = copy.querySelector('img')?.getAttribute('src') ?? (copy.querySelector('svg') ? 'disc' : 'nothing');
    return [Number(blur), shows];
  });
  return [...pictures, ...filtered];
}

// A filtered element runs its blur again for every frame painted over or beside it.
const painted = (element: Element | null): boolean =>
  !element ||
  (getComputedStyle(element).display !== 'none' &&
    getComputedStyle(element).visibility !== 'hidden' &&
    painted(element.parentElement));
/** The painted elements under `scope` that run a blur filter. */
const filtered = (scope: string) =>
  Array.from(document.querySelectorAll<HTMLElement>(`${scope} *`))
    .filter((e) => e.style.filter || e.style.backdropFilter)
    .filter(painted);

const backdropFilters = () =>
  Array.from(document.querySelectorAll<HTMLElement>('section *'), (e) => e.style.backdropFilter).filter(Boolean);

describe('the layers over the artwork', () => {
  it('blur a copy of the artwork by the settings, with no backdrop filter', async () => {
    // Over a cover each picture has a copy under a filter besides, for the layers to ease with the
    // cover while its scale changes (the disc's stays).
    const cases: [string, string | null, Record<string, unknown>, [number, string][]][] = [
      [
        'lyrics over a cover, default blur',
        COVER,
        { isLyricsOpen: true },
        [
          [2, COVER],
          [2, COVER],
        ],
      ],
      [
        'lyrics over a cover, strong blur',
        COVER,
        { isLyricsOpen: true, lyricsBlur: 24 },
        [
          [24, COVER],
          [24, COVER],
        ],
      ],
      ['lyrics over the disc, no blur', null, { isLyricsOpen: true, lyricsBlur: 0 }, [[0, 'disc']]],
      // The layer's own 16 px and the panel's 64 px over it, drawn once; and the layer's copy
      // under a filter, for its blur to grow from none as it opens.
      [
        'equaliser over a cover',
        COVER,
        { isEqOpen: true },
        // Each picture twice over a cover: with its shade, and with the deeper shade the pointer
        // fades in.
        [
          [16, COVER],
          [16, COVER],
          [66, COVER],
          [66, COVER],
          [16, COVER],
          [66, COVER],
        ],
      ],
      [
        'equaliser over the disc',
        null,
        { isEqOpen: true },
        [
          [16, 'disc'],
          [66, 'disc'],
          [16, 'disc'],
        ],
      ],
    ];
    for (const [name, cover, extra, expected] of cases) {
      open(cover, extra);
      await waitFor(() => expect([name, copies(), backdropFilters()]).toEqual([name, expected, []]));
      cleanup();
    }
  });

  it('leave no blur filter in the equaliser’s painting once it has faded in, and bring it back to leave', async () => {
    const layer = '[aria-label=Equalizer]';
    open(COVER, { isEqOpen: true });
    expect(filtered(layer)).toHaveLength(1);
    await waitFor(() => expect(filtered(layer)).toEqual([]));
    // The layer's picture and the panel's, each with its shade and with the deeper one.
    expect(screen.getAllByTestId('blurred-picture')).toHaveLength(4);
    act(() => useInterfaceStore.setState({ isEqOpen: false }));
    expect(filtered(layer)).toHaveLength(1);
  });

  it('ease with the cover while a play or pause changes its scale, and filter nothing once it has got there', async () => {
    // The pictures take the new scale at once, the cover eases to it over 700 ms: until then the
    // layers show filtered copies, whose covers ease with it. jsdom runs no transitions: as the
    // browser does, each restyle that finds the cover's classes changed starts one on it (cancelling
    // the one under way), and the test ends it.
    let running: { finished: Promise<void>; finish: () => void; cancel: () => void } | null = null;
    const transition = () => {
      const ends = { finish: () => {}, cancel: () => {} };
      const finished = new Promise<void>((resolve, reject) => {
        ends.finish = resolve;
        ends.cancel = () => reject(new DOMException('A newer transition took its place', 'AbortError'));
      });
      return { finished, ...ends };
    };
    let styled = '';
    Object.defineProperty(HTMLImageElement.prototype, 'getAnimations', {
      configurable: true,
      value(this: HTMLImageElement) {
        if (this.className !== styled) {
          running?.cancel();
          running = transition();
          styled = this.className;
        }
        return running ? [running] : [];
      },
    });
    const end = async () => {
      running?.finish();
      running = null;
      await act(() => Promise.resolve());
    };
    // The blurs of the filtered copies the artwork shows.
    const shown = () =>
      filtered('section').map((copy) =>
        Number(copy.previousElementSibling!.querySelector('feGaussianBlur')!.getAttribute('stdDeviation')),
      );
    const steps: [string, () => unknown][] = [
      ['paused', () => useInterfaceStore.setState({ isPlaying: false })],
      ['played again before the cover got there', () => useInterfaceStore.setState({ isPlaying: true })],
      ['the cover’s transition ended', end],
    ];
    const cases: [string, string | null, Record<string, unknown>, number[][]][] = [
      // The layer's own 16 px and the panel's 66 px.
      ['equaliser over a cover', COVER, { isEqOpen: true }, [[16, 66], [16, 66], []]],
      ['lyrics over a cover', COVER, { isLyricsOpen: true }, [[2], [2], []]],
      // The disc keeps its size: its pictures stay.
      ['equaliser over the disc', null, { isEqOpen: true }, [[], [], []]],
    ];
    try {
      for (const [name, cover, extra, expected] of cases) {
        open(cover, extra);
        await waitFor(() => expect(shown()).toEqual([]));
        styled = screen.queryByRole('img')?.className ?? '';
        const seen = [];
        for (const [step, take] of steps) {
          await act(async () => void (await take()));
          seen.push([step, shown()]);
        }
        expect([name, seen]).toEqual([name, steps.map(([step], i) => [step, expected[i]])]);
        cleanup();
      }
    } finally {
      Reflect.deleteProperty(HTMLImageElement.prototype, 'getAnimations');
    }
  });

  it('draw the equaliser’s pictures once, and again only when what they show changes', async () => {
    // jsdom has no canvas and no layout: a square of 318 px and a context that counts the
    // pictures put into it.
    let drawn = 0;
    const context = {
      fillRect() {},
      save() {},
      restore() {},
      translate() {},
      scale() {},
      stroke() {},
      getImageData: (_x: number, _y: number, w: number, h: number) => ({ data: new Uint8ClampedArray(w * h * 4) }),
      putImageData: () => void drawn++,
    };
    const realContext = HTMLCanvasElement.prototype.getContext;
    const realObserver = globalThis.ResizeObserver;
    const realPath = globalThis.Path2D;
    globalThis.Path2D = class {} as unknown as typeof Path2D;
    HTMLCanvasElement.prototype.getContext = (() => context) as unknown as typeof realContext;
    globalThis.ResizeObserver = class {
      constructor(private report: ResizeObserverCallback) {}
      observe() {
        this.report(
          [{ contentRect: { width: 318, height: 318 } } as ResizeObserverEntry],
          this as unknown as ResizeObserver,
        );
      }
      disconnect() {}
      unobserve() {}
    } as unknown as typeof ResizeObserver;
    try {
      open(null, { isEqOpen: true });
      await waitFor(() => expect(drawn).toBe(2));
      // The clock moving, the meter's level, a slider: nothing the pictures show.
      for (const currentTime of [1, 2, 3]) act(() => useInterfaceStore.setState({ currentTime }));
      act(() => useInterfaceStore.setState({ eqGains: Array(10).fill(3) }));
      await new Promise((done) => setTimeout(done, 50));
      expect(drawn).toBe(2);
      act(() => useInterfaceStore.setState({ activeTheme: 'snow' }));
      await waitFor(() => expect(drawn).toBe(4));
    } finally {
      HTMLCanvasElement.prototype.getContext = realContext;
      globalThis.ResizeObserver = realObserver;
      globalThis.Path2D = realPath;
    }
  });

  it('follow a change of the blur setting while the overlay shows', () => {
    open(COVER, { isLyricsOpen: true });
    act(() => useInterfaceStore.setState({ lyricsBlur: 40 }));
    expect(copies()).toEqual([
      [40, COVER],
      [40, COVER],
    ]);
  });

  it('stop the coverless disc while one of them hides it', () => {
    const style = document.createElement('style');
    style.textContent = readFileSync('src/animations.css', 'utf8');
    document.head.appendChild(style);
    // jsdom computes no animations: ask whether one of the stylesheet's rules takes the disc's away.
    const rules = Array.from(style.sheet!.cssRules).filter(
      (rule): rule is CSSStyleRule => rule instanceof CSSStyleRule && /animation: none/.test(rule.cssText),
    );
    const state = () => {
      const disc = screen.getByTestId('disc');
      return rules.some((rule) => disc.matches(rule.selectorText)) ? 'still' : 'turning';
    };
    const cases: [Record<string, unknown>, string][] = [
      [{}, 'turning'],
      [{ isLyricsOpen: true }, 'still'],
      [{ isEqOpen: true }, 'still'],
    ];
    const seen = cases.map(([extra]) => {
      open(null, extra);
      const found = [extra, state()];
      cleanup();
      return found;
    });
    style.remove();
    expect(seen).toEqual(cases);
  });
});
