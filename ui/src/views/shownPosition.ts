// The playing position as the seek bar and its clock can show it: the clock shows whole seconds and
// the fill covers whole device pixels, so a position that changes neither is the same shown
// position. Playback reports ten positions a second; most of them change nothing on the screen and
// must not cost a render, a layout or a frame.

/**
 * The latest time at or before `time` at which the shown second or the fill's last whole device
 * pixel began. Equal for every position that shows alike, and shows exactly as `time` does: its
 * whole second is `time`'s, and so is its whole pixel on a bar `pixels` device pixels wide.
 * Without a length or a measured bar only the second counts.
 */
export function shownPosition(time: number, duration: number | null | undefined, pixels: number): number {
  const second = Math.floor(time);
  if (!duration || duration <= 0 || pixels <= 0) return second;
  const pixel = Math.floor((time / duration) * pixels);
  return Math.max(second, (pixel * duration) / pixels);
}
