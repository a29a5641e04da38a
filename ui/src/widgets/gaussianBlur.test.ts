import { describe, expect, it } from 'vitest';
import { boxWidth, gaussianBlur } from './gaussianBlur';

/** A `width` × `height` RGBA picture whose colour at each pixel `paint` gives (the same on R, G, B). */
function picture(width: number, height: number, paint: (x: number, y: number) => number) {
  const pixels = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) pixels.set([paint(x, y), paint(x, y), paint(x, y), 255], (y * width + x) * 4);
  return pixels;
}

/** The normal distribution's cumulative function (Abramowitz and Stegun 7.1.26, to 1.5e-7). */
function phi(z: number) {
  const t = 1 / (1 + (0.3275911 * Math.abs(z)) / Math.SQRT2);
  const poly = t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))));
  const erf = 1 - poly * Math.exp(-(z * z) / 2);
  return z >= 0 ? (1 + erf) / 2 : (1 - erf) / 2;
}

describe('the blur drawn once into a picture', () => {
  it('takes the box width feGaussianBlur takes for a standard deviation', () => {
    expect([0.2, 2, 5, 16, 66].map(boxWidth)).toEqual([0, 4, 9, 30, 124]);
  });

  // Standard deviations with even and odd box widths, and one wider than the picture.
  it.each([2, 5, 16, 66])('blurs an edge as a Gaussian of deviation %d does, and keeps the edges full', (s) => {
    const width = 160;
    const height = 6;
    const edge = 80;
    const pixels = picture(width, height, (x) => (x < edge ? 0 : 255));
    gaussianBlur(pixels, width, height, s);
    const row = (y: number) => Array.from({ length: width }, (_, x) => pixels[(y * width + x) * 4]);
    // Away from the picture's ends (which repeat outwards), the step becomes the Gaussian's
    // cumulative curve; the three boxes approximate it to a few levels of 255.
    const far = Math.min(edge, 3 * s);
    for (let x = edge - far; x < edge + far; x++)
      expect(Math.abs(row(0)[x] - 255 * phi((x + 0.5 - edge) / s))).toBeLessThan(9);
    // Rows are alike (the vertical passes repeat the edge rows, fading nothing), opacity stays full.
    expect(row(height - 1)).toEqual(row(0));
    expect(Array.from({ length: width * height }, (_, i) => pixels[i * 4 + 3]).every((a) => a === 255)).toBe(true);
  });

  it('gives the levels WebKit’s own filter gives, each pass cut down to a whole level', () => {
    // Read from WebKit's rendering of feGaussianBlur (sRGB, edges repeated, deviation 16) on a
    // 200 px row, full on its first 100 px: the levels at x = 60, 70, … 140.
    const width = 200;
    const pixels = picture(width, 1, (x) => (x < 100 ? 255 : 0));
    gaussianBlur(pixels, width, 1, 16);
    const levels = [60, 70, 80, 90, 100, 110, 120, 130, 140].map((x) => pixels[x * 4]);
    expect(levels).toEqual([254, 248, 227, 184, 123, 64, 23, 4, 0]);
  });

  it('leaves an even picture as it is, up to its very edges', () => {
    const pixels = picture(40, 30, () => 90);
    gaussianBlur(pixels, 40, 30, 16);
    expect(new Set(pixels.filter((_, i) => i % 4 === 0))).toEqual(new Set([90]));
  });
});
