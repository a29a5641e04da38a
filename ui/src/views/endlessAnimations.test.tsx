// The endless animations belong to the stylesheet: while the player plays, no script runs once a
// frame, and nothing is set to move while it does not play or while the window is hidden; playback's
// own small steps add no animation frames.
import { readFileSync } from 'node:fs';
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { entries } from '../test/storeHarness';
import { MainWindow } from './MainWindow';
import { SlidingLyricLine } from '../lyrics/SlidingLyricLine';
import { installFakeAnimate } from '../test/fakeAnimate';
import { usePageHiddenAttribute } from './usePageHiddenAttribute';

// Counted from before any module takes its own reference to the function.
const frames = vi.hoisted(() => {
  const counter = { asked: 0 };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => (counter.asked++, request(callback));
  return counter;
});

let bridge: FakeBridge;
const LIST = entries('Intro', 'Second');
const pause = (ms: number) => act(() => new Promise((done) => setTimeout(done, ms)));

beforeEach(() => {
  bridge = installFakeBridge();
  useInterfaceStore.setState({
    ...defaultState(),
    playlist: LIST,
    currentIndex: 0,
    currentTrack: LIST[0],
    isPlaying: true,
  });
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

describe('endless animations', () => {
  it('ask for no animation frames while playing with the level meter and the coverless disc shown', async () => {
    render(<MainWindow />);
    expect(screen.getByLabelText('Playing')).toBeTruthy();
    await pause(100); // entrance transitions, if any, end
    const before = frames.asked;
    await pause(300);
    expect(frames.asked - before).toBe(0);
  });

  it('turn the disc and pulse the status dot only while playing', () => {
    render(<MainWindow />);
    const dot = document.querySelector('.window-status-dot')!;
    const state = () => [
      screen.getByTestId('disc').classList.contains('disc-turning'),
      dot.getAttribute('data-playing'),
    ];
    expect(state()).toEqual([true, 'true']);
    act(() => useInterfaceStore.setState({ isPlaying: false }));
    expect(state()).toEqual([false, 'false']);
  });

  it('turn only the disc’s two arcs, so a step repaints no more than their square', () => {
    render(<MainWindow />);
    const turning = screen.getByTestId('disc');
    const symbol = turning.closest('svg')!;
    const shapes = (root: Element) => Array.from(root.querySelectorAll('circle, path'), (e) => e.tagName);
    expect([shapes(turning), shapes(symbol).filter((tag) => tag === 'circle').length]).toEqual([['path', 'path'], 2]);
  });

  it.each<[string, () => Element]>([
    // A step of a meter that did not hold its own layout and painting repainted the window from the
    // artwork's top down to the row, blurs and all.
    ['a step of the level meter', () => screen.getByLabelText('Playing')],
    // A new second of the clock under the artwork, with its track's step, laid the whole column out
    // anew: every second repainted the artwork and the controls down to the track.
    ['a new second of the clock and its track', () => screen.getByText('0:42').parentElement!.parentElement!],
  ])('%s lays out and repaints nothing beyond its own box', (_name, element) => {
    // jsdom computes no containment: ask the real stylesheets which rules hold an element's size and
    // layout, and whether the element matches one.
    const style = document.createElement('style');
    style.textContent = ['src/animations.css', 'src/index.css']
      .map((file) => readFileSync(file, 'utf8').replace(/^@import .*$/gm, ''))
      .join('\n');
    document.head.appendChild(style);
    const containing = Array.from(style.sheet!.cssRules).filter(
      (rule): rule is CSSStyleRule =>
        rule instanceof CSSStyleRule && /contain: (strict|size layout)/.test(rule.cssText),
    );
    useInterfaceStore.setState({ currentTrack: { ...LIST[0], duration: 200 }, currentTime: 42.3 });
    render(<MainWindow />);
    expect(containing.some((rule) => element().matches(rule.selectorText))).toBe(true);
    style.remove();
  });

  it('step on one beat, so that the steps of all that moves share painted frames, the equaliser open or not', () => {
    // Each painted frame costs the web process and the program a fixed amount far above that of its
    // pixels, so every stepped animation steps on the twentieths of the document's clock.
    // jsdom runs no animations: each element gets one of its own, and the test reads where the
    // page set its start.
    const started = new Map<Element, { startTime: number | null }>();
    Object.defineProperty(Element.prototype, 'getAnimations', {
      configurable: true,
      value(this: Element) {
        if (!started.has(this)) started.set(this, { startTime: null });
        return [started.get(this)];
      },
    });
    Object.defineProperty(document, 'timeline', { configurable: true, value: { currentTime: 1234.5 } });
    const phase = (element: Element | null) => (element && started.get(element)?.startTime) ?? NaN;
    const phases = () =>
      [
        screen.getByLabelText('Playing'),
        document.querySelector('.window-status-dot'),
        screen.queryByTestId('disc'),
      ].map((element) => phase(element) % 50);
    const seen: Record<string, number[]> = {};
    for (const [name, isEqOpen] of [
      ['closed', false],
      ['equaliser open', true],
    ] as const) {
      started.clear();
      act(() => useInterfaceStore.setState({ isEqOpen }));
      const view = render(<MainWindow />);
      seen[name] = phases();
      view.unmount();
    }
    // A sung line's slide, started by a new text.
    const slides = installFakeAnimate();
    const line = render(<SlidingLyricLine text="First" distance={8} className="" />);
    line.rerender(<SlidingLyricLine text="Second" distance={8} className="" />);
    seen.slide = slides.made.filter((a) => a.playing).map((a) => (a.startTime ?? NaN) % 50);
    slides.uninstall();
    expect(seen).toEqual({ closed: [0, 0, 0], 'equaliser open': [0, 0, 0], slide: [0] });
    Reflect.deleteProperty(document, 'timeline');
    Reflect.deleteProperty(Element.prototype, 'getAnimations');
  });

  it('are stopped by the document attribute while the page is hidden', () => {
    let state: DocumentVisibilityState = 'visible';
    vi.spyOn(document, 'visibilityState', 'get').mockImplementation(() => state);
    function Probe() {
      usePageHiddenAttribute();
      return null;
    }
    render(<Probe />);
    const hidden = () => document.documentElement.getAttribute('data-page-hidden');
    expect(hidden()).toBe('false');
    for (const [next, expected] of [
      ['hidden', 'true'],
      ['visible', 'false'],
    ] as const) {
      state = next;
      act(() => void document.dispatchEvent(new Event('visibilitychange')));
      expect(hidden()).toBe(expected);
    }
  });
});

describe('the seek bar and its clock while playback moves them', () => {
  // A 150 s track on a bar 300 device pixels wide: a pixel is half a second of playback.
  beforeEach(() => {
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({ width: 300 } as DOMRect);
    useInterfaceStore.setState({ currentTrack: { ...LIST[0], duration: 150 }, currentTime: 100 });
  });
  afterEach(() => vi.restoreAllMocks());

  it("change the page only when the shown second or the fill's whole pixel changes", () => {
    render(<MainWindow />);
    const changes: MutationRecord[] = [];
    const observer = new MutationObserver((records) => changes.push(...records));
    observer.observe(document.body, { subtree: true, attributes: true, childList: true, characterData: true });
    // The position's clock stands in the line above the seek track.
    const clock = () =>
      screen.getByLabelText('Seek').closest('.mt-1')!.previousElementSibling!.firstElementChild!.textContent;
    const fillPixels = () => (parseFloat(screen.getByTestId('seek-fill').style.width) / 100) * 300;
    const cases: [number, boolean, string, number][] = [
      [100.1, false, '1:40', 200],
      [100.4, false, '1:40', 200],
      [100.5, true, '1:40', 201],
      [100.9, false, '1:40', 201],
      [101, true, '1:41', 202],
      [101.3, false, '1:41', 202],
    ];
    const seen = cases.map(([time]) => {
      act(() => useInterfaceStore.setState({ currentTime: time }));
      const changed = changes.splice(0).length + observer.takeRecords().length > 0;
      return [time, changed, clock(), Math.round(fillPixels() * 1000) / 1000];
    });
    observer.disconnect();
    expect(seen).toEqual(cases);
  });

  it('write nothing to the seek slider but its value, once for each shown position', () => {
    render(<MainWindow />);
    const range = screen.getByLabelText('Seek');
    const observer = new MutationObserver(() => {});
    observer.observe(range, { attributes: true, attributeOldValue: true });
    const written: string[] = [];
    const note = (what: string) =>
      written.push(
        ...observer.takeRecords().map((r) => `${what}: ${r.attributeName}=${range.getAttribute(r.attributeName!)}`),
      );
    // Ten reports a second for two seconds; the fill crosses a pixel every half second.
    for (let tenth = 1; tenth <= 20; tenth++) {
      act(() => useInterfaceStore.setState({ currentTime: 100 + tenth / 10 }));
      note(`${100 + tenth / 10}`);
    }
    // A change elsewhere in the control bar renders it anew.
    act(() => useInterfaceStore.setState({ isShuffle: true }));
    note('shuffle');
    observer.disconnect();
    expect(written).toEqual(['100.5: value=100.5', '101: value=101', '101.5: value=101.5', '102: value=102']);
  });

  it.each<[string, number, number, number, [number, string, string, number][]]>([
    // 286 px for 300 s, as the window shows a five-minute track: a pixel every 1.05 s. Each second
    // changed the page twice, once for the clock and once for the pixel, at separate moments.
    [
      'a bar crossed a little slower than a pixel a second',
      286,
      300,
      10,
      [
        [11, 'clock fill value', '0:11', 10],
        [12, 'clock fill value', '0:12', 11],
      ],
    ],
    // Half a pixel a second: every other second moves the fill less than a pixel, which must not
    // reach its style.
    [
      'a bar crossed at half a pixel a second',
      300,
      600,
      100,
      [
        [101, 'clock value', '1:41', 50],
        [102, 'clock fill value', '1:42', 51],
      ],
    ],
  ])('change the page once a second on %s, the fill by whole pixels', (_name, width, duration, start, expected) => {
    vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({ width } as DOMRect);
    useInterfaceStore.setState({ currentTrack: { ...LIST[0], duration }, currentTime: start });
    render(<MainWindow />);
    const fill = screen.getByTestId('seek-fill');
    const range = screen.getByLabelText('Seek');
    const clock = range.closest('.mt-1')!.previousElementSibling!.firstElementChild!;
    const observer = new MutationObserver(() => {});
    observer.observe(document.body, { subtree: true, attributes: true, characterData: true, childList: true });
    const seen: [number, string, string, number][] = [];
    // Ten reports a second, for two seconds.
    for (let tenth = 1; tenth <= 20; tenth++) {
      const time = start + tenth / 10;
      act(() => useInterfaceStore.setState({ currentTime: time }));
      const records = observer.takeRecords();
      const changed = [
        records.some((r) => clock.contains(r.target)) && 'clock',
        records.some((r) => r.target === fill) && 'fill',
        records.some((r) => r.target === range && r.attributeName === 'value') && 'value',
      ].filter(Boolean);
      if (changed.length) {
        const pixels = (parseFloat(fill.style.width) / 100) * width;
        seen.push([Math.round(time * 10) / 10, changed.join(' '), clock.textContent!, Math.round(pixels * 1e6) / 1e6]);
      }
    }
    observer.disconnect();
    expect(seen).toEqual(expected);
  });

  it.each<[string, number, number, number[], boolean[]]>([
    ['a bar of 300 px', 300, 150, [100.5, 101, 130, 130.5], [false, false, true, false]],
    // 156 px, as wide as the compact bar's: a pixel is more than half a percent of it, and each
    // of playback's pixels eased over a tenth of a second drew frames for a pixel's move.
    ['a bar of 156 px', 156, 300, [102, 104, 150, 152], [false, false, true, false]],
  ])(
    'draw the fill at once while playback moves it a pixel, and ease it only on a jump, on %s',
    (_n, width, duration, times, expected) => {
      vi.spyOn(HTMLElement.prototype, 'getBoundingClientRect').mockReturnValue({ width } as DOMRect);
      useInterfaceStore.setState({ currentTrack: { ...LIST[0], duration } });
      render(<MainWindow />);
      const eases = () => screen.getByTestId('seek-fill').className.includes('transition');
      const seen = times.map((time) => {
        act(() => useInterfaceStore.setState({ currentTime: time }));
        return eases();
      });
      expect(seen).toEqual(expected);
    },
  );
});
