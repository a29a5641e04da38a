// The sliding line's order of things: the old text leaves, only then the new one rises, and a
// following line with the same words does not move. jsdom runs no animations: the tests end the
// line's slides themselves.
import { act, cleanup, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeAnimate, type FakeAnimation } from '../test/fakeAnimate';
import { SlidingLyricLine } from './SlidingLyricLine';

let animations: { made: FakeAnimation[]; uninstall(): void };
beforeEach(() => void (animations = installFakeAnimate()));
afterEach(() => {
  cleanup();
  animations.uninstall();
});

type Step = { text: string } | 'end';

/** What the line shows after each step: its text and how it moves. */
function run(steps: Step[], still = false) {
  const line = (text: string) => <SlidingLyricLine text={text} distance={8} className="" still={still} />;
  const { container, rerender } = render(line('first'));
  const seen = () => {
    const line = container.firstElementChild as HTMLElement;
    const moving = animations.made.filter((a) => a.playing).length;
    return `${line.textContent} ${line.dataset.slide}${moving > 1 ? ' and more' : ''}`;
  };
  return steps.map((step) => {
    if (step === 'end') act(() => animations.made.find((a) => a.playing)?.end());
    else rerender(line(step.text));
    return seen();
  });
}

describe('a sliding lyric line', () => {
  it.each([
    {
      name: 'leaves, then the new line rises',
      steps: [{ text: 'second' }, 'end', 'end'],
      seen: ['first leave', 'second rise', 'second rest'],
    },
    {
      name: 'stays put for a following line with the same words',
      steps: [{ text: 'first' }, 'end'],
      seen: ['first rest', 'first rest'],
    },
    {
      name: 'raises only the latest of the lines that came while the old one left',
      steps: [{ text: 'second' }, { text: 'third' }, 'end', 'end'],
      seen: ['first leave', 'first leave', 'third rise', 'third rest'],
    },
  ] satisfies { name: string; steps: Step[]; seen: string[] }[])('$name', ({ steps, seen }) => {
    expect(run(steps)).toEqual(seen);
  });

  it('changes at once where it is hidden, and where nothing can move', () => {
    expect(run([{ text: 'second' }], true)).toEqual(['second rest']);
    animations.uninstall();
    expect(run([{ text: 'second' }])).toEqual(['second rest']);
  });

  // WebKit keeps memory for good for every animation made, and for every stylesheet animation whose
  // start a script sets: a line every few seconds added up to megabytes an hour.
  it('plays the same two slides again for every line', () => {
    run([{ text: 'second' }, 'end', 'end', { text: 'third' }, 'end', 'end', { text: 'fourth' }, 'end']);
    expect(animations.made.map((a) => a.keyframes.at(-1))).toEqual([
      { opacity: 0, transform: 'translateY(-8px)' },
      { opacity: 1, transform: 'translateY(0px)' },
    ]);
  });
});
