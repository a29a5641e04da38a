// A view's content drawn through a blur filter in the region where a layer over it blurs what lies
// beneath (the drop overlay's panels, the toast), in place of the layer's backdrop filter, which
// the web view does not paint without compositing. The filter is there only while a region is.
import { useId, useLayoutEffect, useRef, useState, type ReactNode } from 'react';

export interface BlurRegion {
  /** The region's box, in fractions of the content's box. */
  x: number;
  y: number;
  width: number;
  height: number;
  /** The blur's standard deviation, px. */
  radius: number;
  /** How much of the blurred content replaces the sharp content there, 0 to 1 (`blendUnder`). */
  mix: number;
}

/**
 * A layer's own backdrop blur is part of the layer, drawn at its opacity o over the sharp content:
 * o·(a·fill + (1 − a)·blurred) + (1 − o)·sharp, with its fill at alpha a. The layer drawn without
 * it over content that blends blurred and sharp by m shows the same when m = o·(1 − a) / (1 − o·a).
 */
export function blendUnder(opacity: number, fillAlpha: number): number {
  return (opacity * (1 - fillAlpha)) / (1 - opacity * fillAlpha);
}

interface BlurBeneathProps {
  region: BlurRegion | null;
  className: string;
  /** The content's box, for a layer to measure its region against. */
  ref?: (element: HTMLDivElement | null) => void;
  children: ReactNode;
}

export function BlurBeneath({ region, className, ref, children }: BlurBeneathProps) {
  const id = `blur-beneath-${useId().replace(/[^\w-]/g, '')}`;
  const box = useRef<HTMLDivElement | null>(null);
  // The blur's radius in fractions of the box: its size, read as a region comes.
  const [size, setSize] = useState<{ width: number; height: number } | null>(null);
  const blurring = region !== null;
  useLayoutEffect(() => {
    const rect = box.current?.getBoundingClientRect();
    setSize(blurring && rect && rect.width > 0 && rect.height > 0 ? { width: rect.width, height: rect.height } : null);
  }, [blurring]);
  const shown = region && size;
  const place = shown ? { x: region.x, y: region.y, width: region.width, height: region.height } : null;
  // A filter of its own for each region: the web view keeps what a filter drew for the elements
  // that use it, and does not draw it again when only the filter's primitives change.
  const filterId = region
    ? `${id}-${[region.x, region.y, region.width, region.height, region.mix].map((v) => Math.round(v * 1e4)).join('-')}-${region.radius}`
    : id;
  return (
    <>
      {shown && place && (
        <svg width="0" height="0" className="absolute" aria-hidden>
          {/* Blurred and blended in the region, sharp around it; in sRGB and with the edges
              repeated outwards, as the blurred layers over the artwork have it. */}
          <filter
            id={filterId}
            x="0"
            y="0"
            width="1"
            height="1"
            primitiveUnits="objectBoundingBox"
            colorInterpolationFilters="sRGB"
          >
            <feGaussianBlur
              in="SourceGraphic"
              edgeMode="duplicate"
              stdDeviation={`${region.radius / size.width} ${region.radius / size.height}`}
              result="blurred"
            />
            <feComposite
              in="blurred"
              in2="SourceGraphic"
              operator="arithmetic"
              k2={region.mix}
              k3={1 - region.mix}
              {...place}
              result="blended"
            />
            <feFlood floodColor="black" {...place} result="region" />
            <feComposite in="SourceGraphic" in2="region" operator="out" result="around" />
            <feMerge>
              <feMergeNode in="around" />
              <feMergeNode in="blended" />
            </feMerge>
          </filter>
        </svg>
      )}
      <div
        ref={(element) => {
          box.current = element;
          ref?.(element);
        }}
        data-testid="blur-beneath"
        className={className}
        style={shown ? { filter: `url(#${filterId})` } : undefined}
      >
        {children}
      </div>
    </>
  );
}
