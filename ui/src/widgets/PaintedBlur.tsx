// A blurred copy of what lies under a layer, for layers over the artwork. WebKit hands
// `backdrop-filter` and `filter: blur()` to its compositor, which blurs anew for every frame any
// animation on the page asks for (the level meter's twenty a second); a filter that refers to SVG
// it paints into the page's tiles once, until the copy changes. That holds only while the copy
// gets no compositing layer of its own: nothing under it may animate (see animations.css).
import { useId, type CSSProperties, type ReactNode } from 'react';
import { motion, type Transition } from 'motion/react';

interface PaintedBlurProps {
  /** The blur's standard deviation in px, as `blur(<radius>px)` takes it. */
  radius: number;
  /** Grow the blur from none as the copy enters (and back as it leaves) with this timing. */
  grow?: Transition;
  /** Out of the painting when false, unfiltered. It stays laid out and styled, not `display: none`:
   * a transition inside it (the cover's scale) then runs on with the page's, and the copy shows it
   * where it has got to the moment it shows again. */
  shown?: boolean;
  className?: string;
  style?: CSSProperties;
  children: ReactNode;
}

export function PaintedBlur({ radius, grow, shown = true, className, style, children }: PaintedBlurProps) {
  const id = `painted-blur-${useId().replace(/[^\w-]/g, '')}`;
  return (
    <>
      <svg width="0" height="0" className="absolute" aria-hidden>
        {/* sRGB, as the blur() of CSS works (SVG filters work in linear light unless told), and
            the edges of the copy's box repeated outwards, as the compositor's backdrop blur does:
            otherwise the blur would fade out towards the edges and show the sharp picture under it. */}
        <filter id={id} x="0" y="0" width="1" height="1" colorInterpolationFilters="sRGB">
          {grow ? (
            <motion.feGaussianBlur
              edgeMode="duplicate"
              initial={{ stdDeviation: 0 }}
              animate={{ stdDeviation: radius }}
              exit={{ stdDeviation: 0 }}
              transition={grow}
            />
          ) : (
            <feGaussianBlur edgeMode="duplicate" stdDeviation={radius} />
          )}
        </filter>
      </svg>
      {/* Clipped to its box: the cover, larger while playing, spills over it, and the blur would
          draw that in at the edges instead of repeating them as the blurred pictures do. */}
      <div
        data-testid="painted-blur"
        className={className}
        style={{ ...style, overflow: 'hidden', ...(shown ? { filter: `url(#${id})` } : { visibility: 'hidden' }) }}
        aria-hidden
      >
        {children}
      </div>
    </>
  );
}
