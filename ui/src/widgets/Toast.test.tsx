import { act, cleanup, render, screen, waitFor } from '@testing-library/react';
import { MotionGlobalConfig } from 'motion/react';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { BlurBeneath } from './BlurBeneath';
import { Toast, useToastBackdrop } from './Toast';

beforeAll(() => void (MotionGlobalConfig.skipAnimations = true));
afterAll(() => void (MotionGlobalConfig.skipAnimations = false));
afterEach(cleanup);

function Host() {
  const backdrop = useToastBackdrop();
  return (
    <>
      <BlurBeneath region={backdrop.region} ref={backdrop.content} className="absolute inset-0">
        <p>beneath</p>
      </BlurBeneath>
      <Toast className="right-4 bottom-4" beneath={backdrop.toast} />
    </>
  );
}

// The web view paints no backdrop filter without compositing: the host's content is blurred where
// the pill lies over it, by the pill's 12 px, once the pill has come in.
describe('the toast over its host', () => {
  it('blurs the content beneath the pill while it shows, its round ends left sharp', async () => {
    useInterfaceStore.setState(defaultState());
    const realRect = HTMLElement.prototype.getBoundingClientRect;
    // A square host of 320 px, the pill 100 × 28 px at (200, 276).
    HTMLElement.prototype.getBoundingClientRect = function (this: HTMLElement) {
      const content = this.dataset.testid === 'blur-beneath';
      return (
        content ? { left: 0, top: 0, width: 320, height: 320 } : { left: 200, top: 276, width: 100, height: 28 }
      ) as DOMRect;
    };
    try {
      render(<Host />);
      const content = screen.getByTestId('blur-beneath');
      const blur = () => {
        const id = content.style.filter.match(/url\("?#([^")]+)/)?.[1];
        const filter = id ? document.getElementById(id) : null;
        if (!filter) return null;
        const region = filter.querySelector('feFlood')!;
        return {
          px: Math.round(
            Number(filter.querySelector('feGaussianBlur')!.getAttribute('stdDeviation')!.split(' ')[0]) * 320,
          ),
          box: ['x', 'y', 'width', 'height'].map((k) => Math.round(Number(region.getAttribute(k)) * 320)),
          mix: Number(filter.querySelector('feComposite')!.getAttribute('k2')),
        };
      };
      expect(blur()).toBeNull();
      act(() => useInterfaceStore.setState({ toast: { message: 'Shuffle: On', iconType: 'shuffle' } }));
      await waitFor(() => expect(blur()).toEqual({ px: 12, box: [214, 276, 72, 28], mix: 1 }));
      expect(screen.getByRole('status').className).not.toContain('backdrop-blur');
      act(() => useInterfaceStore.setState({ toast: null }));
      expect(blur()).toBeNull();
    } finally {
      HTMLElement.prototype.getBoundingClientRect = realRect;
    }
  });
});
