// Element.animate for jsdom, which runs no animations: every animation a component makes is kept,
// for the test to read where it stands and to end it.
export interface FakeAnimation {
  element: Element;
  keyframes: Keyframe[];
  playing: boolean;
  startTime: number | null;
  onfinish: (() => void) | null;
  effect: { setKeyframes(keyframes: Keyframe[]): void };
  play(): void;
  cancel(): void;
  /** Ends a playing animation as the browser would. */
  end(): void;
}

export function installFakeAnimate(): { made: FakeAnimation[]; uninstall(): void } {
  const made: FakeAnimation[] = [];
  Object.defineProperty(Element.prototype, 'animate', {
    configurable: true,
    value(this: Element, keyframes: Keyframe[]) {
      const animation: FakeAnimation = {
        element: this,
        keyframes,
        playing: true,
        startTime: null,
        onfinish: null,
        effect: { setKeyframes: (next) => void (animation.keyframes = next) },
        play: () => void (animation.playing = true),
        cancel: () => void ((animation.playing = false), (animation.startTime = null)),
        end: () => {
          animation.playing = false;
          animation.onfinish?.();
        },
      };
      made.push(animation);
      return animation;
    },
  });
  return { made, uninstall: () => void Reflect.deleteProperty(Element.prototype, 'animate') };
}
