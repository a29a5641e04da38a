// The sliding line's order of things: the old text leaves, only then the new one rises, and a
// following line with the same words does not move. The stylesheet's animations end with an
// animationend event, which the tests send themselves: jsdom runs no animations, and as it has no
// AnimationEvent, React listens for the event's prefixed name there.
import { cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { SlidingLyricLine } from './SlidingLyricLine';

afterEach(cleanup);

type Step = { text: string } | 'end';

/** What the line shows after each step: its text and how it moves. */
function run(steps: Step[], still = false) {
  const line = (text: string) => <SlidingLyricLine text={text} distance={8} className="" still={still} />;
  const { container, rerender } = render(line('first'));
  const seen = () => {
    const line = container.firstElementChild!;
    return `${line.textContent} ${/lyric-(leave|rise)/.exec(line.className)?.[1] ?? 'rest'}`;
  };
  return steps.map((step) => {
    if (step === 'end') fireEvent(container.firstElementChild!, new Event('webkitAnimationEnd', { bubbles: true }));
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

  it('changes at once where it is hidden', () => {
    expect(run([{ text: 'second' }], true)).toEqual(['second rest']);
  });
});
