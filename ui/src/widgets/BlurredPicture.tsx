// The artwork's picture (the cover as the panel crops it, or the coverless disc on the card
// colour), with the layers laid over it, blurred once into a canvas whenever the cover, a layer,
// the blur, the size or the theme changes. The canvas then shows a still image: the lyric lines
// and every other frame painted over it repaint a picture instead of running a blur filter again.
// The cover's scale is the canvas's own, eased as the cover's is: a play or pause draws nothing
// anew, and each frame of the easing scales a picture instead of blurring the cover again (a
// blur of 66 px over the artwork took a tenth of a second a frame, and the layers jumped).
import { useEffect, useRef, useState, type RefObject } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { gaussianBlur } from './gaussianBlur';

/** How the cover eases to a new scale, the same for the cover and for its blurred pictures. */
export const SCALE_EASING = 'transition-transform duration-700';

interface BlurredPictureProps {
  cover: string | null;
  /** The picture's scale about the centre, as the panel shows the cover (larger while playing):
   * the picture eases to it with `SCALE_EASING`. */
  scale: number;
  /** The blur's standard deviation in px, as `blur(<radius>px)` takes it. */
  radius: number;
  /** What lies over the picture and is blurred with it, drawn in this order. */
  over?: Overlaid;
}

export interface Overlaid {
  /** Even colours over the whole picture, bottom first (the cover's shade, a tint). */
  fills: string[];
  /** A gradient rising from the bottom edge of `box` (colours bottom first, evenly spaced), in the
   * box's place within the picture and at its opacity. */
  gradient?: { colors: string[]; box: RefObject<HTMLElement | null> };
}

/** The disc symbol's two rings and two arcs at rest, in its 24-unit square. */
const DISC_PATHS = [
  'M22 12a10 10 0 1 1-20 0a10 10 0 1 1 20 0Z',
  'M14 12a2 2 0 1 1-4 0a2 2 0 1 1 4 0Z',
  'M6 12c0-1.7.7-3.2 1.8-4.2',
  'M18 12c0 1.7-.7 3.2-1.8 4.2',
];
const DISC_SIZE = 120;

function drawCover(context: CanvasRenderingContext2D, image: HTMLImageElement, width: number, height: number) {
  // Cropped to cover the box, as object-fit: cover does.
  const fit = Math.max(width / image.naturalWidth, height / image.naturalHeight);
  const w = image.naturalWidth * fit;
  const h = image.naturalHeight * fit;
  context.drawImage(image, (width - w) / 2, (height - h) / 2, w, h);
}

function drawDisc(
  context: CanvasRenderingContext2D,
  width: number,
  height: number,
  ratio: number,
  look: CSSStyleDeclaration,
) {
  context.fillStyle = look.getPropertyValue('--card');
  context.fillRect(0, 0, width, height);
  const unit = (DISC_SIZE * ratio) / 24;
  context.save();
  context.translate(width / 2 - 12 * unit, height / 2 - 12 * unit);
  context.scale(unit, unit);
  context.strokeStyle = look.getPropertyValue('--foreground');
  context.globalAlpha = 0.1;
  context.lineWidth = 1;
  context.lineCap = 'round';
  context.lineJoin = 'round';
  for (const path of DISC_PATHS) context.stroke(new Path2D(path));
  context.restore();
}

function drawOver(context: CanvasRenderingContext2D, over: Overlaid, width: number, height: number, ratio: number) {
  for (const fill of over.fills) {
    context.fillStyle = fill;
    context.fillRect(0, 0, width, height);
  }
  const box = over.gradient?.box.current;
  if (!over.gradient || !box) return;
  const top = box.offsetTop * ratio;
  const bottom = top + box.offsetHeight * ratio;
  const ramp = context.createLinearGradient(0, bottom, 0, top);
  const { colors } = over.gradient;
  colors.forEach((color, i) => ramp.addColorStop(i / Math.max(1, colors.length - 1), color));
  context.save();
  context.globalAlpha = Number(getComputedStyle(box).opacity) || 1;
  context.fillStyle = ramp;
  context.fillRect(0, top, width, bottom - top);
  context.restore();
}

// The pictures of a cover share its decoded image: a play or pause draws them all again at once,
// and decoding the cover anew for each held the page's frames back for a tenth of a second.
let decoded: { source: string; image: Promise<HTMLImageElement> } | null = null;

function loadImage(source: string): Promise<HTMLImageElement> {
  if (decoded?.source !== source) {
    const image = new Image();
    image.src = source;
    const loading = image.decode().then(() => image);
    // A cover that failed to decode is tried again by the next drawing.
    loading.catch(() => {
      if (decoded?.image === loading) decoded = null;
    });
    decoded = { source, image: loading };
  }
  return decoded.image;
}

export function BlurredPicture({ cover, scale, radius, over }: BlurredPictureProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const [size, setSize] = useState<{ width: number; height: number } | null>(null);
  // The disc is drawn in the theme's colours: a new theme draws it again.
  const activeTheme = useInterfaceStore((s) => s.activeTheme);
  const background = useInterfaceStore((s) => s.customBackgroundColor);
  const customThemes = useInterfaceStore((s) => s.customThemes);

  // A gradient's box settles after its own transitions: each new size of it draws again.
  const [boxPlace, setBoxPlace] = useState('');
  const box = over?.gradient?.box;
  // The layers, as one key: a new colour or gradient draws again.
  const overKey = over ? JSON.stringify([over.fills, over.gradient?.colors]) : '';

  useEffect(() => {
    const element = canvas.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(([entry]) => {
      const { width, height } = entry.contentRect;
      setSize((old) => (old && old.width === width && old.height === height ? old : { width, height }));
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  useEffect(() => {
    const element = box?.current;
    if (!element || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setBoxPlace(`${element.offsetTop} ${element.offsetHeight}`));
    observer.observe(element);
    return () => observer.disconnect();
  }, [box]);

  useEffect(() => {
    const element = canvas.current;
    if (!element || !size || size.width === 0 || size.height === 0) return;
    let current = true;
    // After the frame's style changes (a new theme's colours) have reached the page.
    const frame = requestAnimationFrame(() => {
      void (cover ? loadImage(cover) : Promise.resolve(null))
        .then((image) => {
          const context = current ? element.getContext('2d', { willReadFrequently: true }) : null;
          if (!context) return;
          const ratio = window.devicePixelRatio || 1;
          const width = Math.round(size.width * ratio);
          const height = Math.round(size.height * ratio);
          element.width = width;
          element.height = height;
          if (image) drawCover(context, image, width, height);
          else drawDisc(context, width, height, ratio, getComputedStyle(element));
          if (over) drawOver(context, over, width, height, ratio);
          const pixels = context.getImageData(0, 0, width, height);
          gaussianBlur(pixels.data, width, height, radius * ratio);
          context.putImageData(pixels, 0, 0);
        })
        .catch((error: unknown) => console.error('Cannot draw the blurred artwork:', error));
    });
    return () => {
      current = false;
      cancelAnimationFrame(frame);
    };
    // `over` counts through `overKey` and `boxPlace`: a new object of the same layers is no change.
  }, [cover, radius, size, activeTheme, background, customThemes, overKey, boxPlace]);

  return (
    <canvas
      ref={canvas}
      data-testid="blurred-picture"
      data-radius={radius}
      data-picture={cover ?? 'disc'}
      className={`absolute inset-0 h-full w-full ${SCALE_EASING}`}
      style={{ scale: String(scale) }}
      aria-hidden
    />
  );
}
