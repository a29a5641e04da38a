// The Gaussian blur as SVG's feGaussianBlur computes it (and WebKit's CSS blur() with it): three
// successive box blurs whose width d follows from the standard deviation, with the edge pixels
// repeated outwards (edgeMode "duplicate"), on the colour values as they are stored (sRGB), each
// pass cut down to a whole level as WebKit's own 8-bit passes cut it (rounding instead makes a
// 66 px blur about 2 levels brighter than the page's filter).
// Done once on a picture's pixels, so the page shows a still image instead of running the filter
// again at every repaint of anything that lies over or beside it.

/** The box width for a standard deviation `s` in pixels: ⌊s·3·√(2π)/4 + 0.5⌋. */
export function boxWidth(s: number): number {
  return Math.floor((s * 3 * Math.sqrt(2 * Math.PI)) / 4 + 0.5);
}

/**
 * One pass of a box blur of `width` along a row or column of `count` pixels, `step` apart in
 * `from`, written into `to`. The box covers `before` pixels before the one it centres on and
 * width − 1 − before after it; pixels outside the line repeat its end pixels.
 */
function boxPass(
  from: Uint8ClampedArray,
  to: Uint8ClampedArray,
  start: number,
  step: number,
  count: number,
  width: number,
  before: number,
) {
  const after = width - 1 - before;
  const at = (i: number) => start + Math.min(count - 1, Math.max(0, i)) * step;
  for (let channel = 0; channel < 4; channel++) {
    let sum = 0;
    for (let i = -before; i <= after; i++) sum += from[at(i) + channel];
    for (let i = 0; i < count; i++) {
      to[start + i * step + channel] = Math.floor(sum / width);
      sum += from[at(i + after + 1) + channel] - from[at(i - before) + channel];
    }
  }
}

/** Blurs RGBA `pixels` (`width` × `height`, rows one after another) in place. */
export function gaussianBlur(pixels: Uint8ClampedArray, width: number, height: number, stdDeviation: number) {
  const d = boxWidth(stdDeviation);
  if (d <= 1 || width === 0 || height === 0) return;
  // Odd d: three boxes centred on the pixel. Even d: two boxes centred on the boundaries left and
  // right of the pixel, then one of d + 1 centred on it.
  const passes: Array<[number, number]> =
    d % 2 === 1
      ? [
          [d, (d - 1) / 2],
          [d, (d - 1) / 2],
          [d, (d - 1) / 2],
        ]
      : [
          [d, d / 2],
          [d, d / 2 - 1],
          [d + 1, d / 2],
        ];
  const scratch = new Uint8ClampedArray(pixels.length);
  // Horizontal passes along each row, then vertical ones along each column; each pass goes from
  // one buffer to the other, and an odd count of passes leaves the result in the scratch buffer.
  for (const [lines, count, lineStep, step] of [
    [height, width, width * 4, 4],
    [width, height, 4, width * 4],
  ] as const) {
    let from: Uint8ClampedArray = pixels;
    let to: Uint8ClampedArray = scratch;
    for (const [box, before] of passes) {
      for (let line = 0; line < lines; line++) boxPass(from, to, line * lineStep, step, count, box, before);
      [from, to] = [to, from];
    }
    if (from !== pixels) pixels.set(from);
  }
}
