// The playing position as the seek bar and its clock can show it: the clock shows whole seconds and
// the fill covers whole device pixels, so a position that changes neither is the same shown
// position. Playback reports ten positions a second; most of them change nothing on the screen and
// must not cost a render, a layout or a frame.
import { seekFillPercent } from './seekGesture';

/**
 * The position the bar and its clock show for `time`, equal for every time that shows alike. Its
 * whole second is `time`'s. On a bar `pixels` device pixels wide that playback crosses at a pixel a
 * second or slower, the fill moves with the clock, from the shown second: a new second and a new
 * pixel then change the page once, not at two moments of each second. On a faster bar it is the
 * latest time at or before `time` at which the second or the fill's last whole pixel began. Without
 * a length or a measured bar only the second counts.
 */
export function shownPosition(time: number, duration: number | null | undefined, pixels: number): number {
  const second = Math.floor(time);
  if (!duration || duration <= 0 || pixels <= 0 || pixels <= duration) return second;
  const pixel = Math.floor((time / duration) * pixels);
  return Math.max(second, (pixel * duration) / pixels);
}

/**
 * The fill's width in % of the bar for `position`: whole device pixels once the bar is measured
 * (a fraction of a pixel only blends the fill's edge anew), else exact.
 */
export function shownFillPercent(position: number, duration: number | null | undefined, pixels: number): number {
  const exact = seekFillPercent(position, duration);
  // The small allowance keeps a position that starts a pixel on it despite rounding.
  return pixels > 0 ? (Math.floor((exact / 100) * pixels + 1e-6) / pixels) * 100 : exact;
}
