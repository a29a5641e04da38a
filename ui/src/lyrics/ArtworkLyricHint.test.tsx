// The artwork panel's hint line slides from one sung line to the next, except under the
// equaliser panel, where nobody sees it move and every frame of the slide would paint the panel's
// blur again.
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { installFakeBridge, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { installFakeAnimate } from '../test/fakeAnimate';
import { entries } from '../test/storeHarness';
import { ArtworkPanel } from '../views/ArtworkPanel';

const TIMED = '[00:05.00]first line\n[00:15.00]second line';

let bridge: FakeBridge;
let animations: ReturnType<typeof installFakeAnimate>;
beforeEach(() => {
  bridge = installFakeBridge();
  animations = installFakeAnimate();
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
  animations.uninstall();
});

describe('the artwork panel’s hint line, on a change of the sung line', () => {
  it.each([
    { isEqOpen: false, shown: ['first line'] },
    { isEqOpen: true, shown: ['second line'] },
  ])('with the equaliser open $isEqOpen shows $shown at once', ({ isEqOpen, shown }) => {
    const [entry] = entries('Song');
    useInterfaceStore.setState({
      ...defaultState(),
      currentTrack: { ...entry, lyrics: TIMED },
      currentTime: 6,
      isEqOpen,
    });
    render(<ArtworkPanel />);
    act(() => useInterfaceStore.setState({ currentTime: 16 }));
    const lines = Array.from(screen.getByTestId('lyric-hint').querySelectorAll('p'), (p) => p.textContent);
    expect(lines).toEqual(shown);
  });
});
