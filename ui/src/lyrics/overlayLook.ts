// How the lyrics overlay draws its text: the outline, the glow of the sung line, the wheel's
// size steps and the gap between the line slots.

/** Eight unblurred black copies of the text, one step of `width` in every direction. */
export function outlineShadow(width: number, alpha: number): string {
  const color = `rgb(0 0 0 / ${alpha})`;
  const w = width;
  const offsets = [
    [-w, -w],
    [w, -w],
    [-w, w],
    [w, w],
    [0, -w],
    [0, w],
    [-w, 0],
    [w, 0],
  ];
  return offsets.map(([x, y]) => `${x}px ${y}px 0 ${color}`).join(', ');
}

export const CURRENT_LINE_GLOW = '0 0 15px color-mix(in srgb, var(--primary) 40%, transparent)';

export const WHEEL_MIN_FONT_SIZE = 12;
export const WHEEL_MAX_FONT_SIZE = 50;

/** Down makes the text smaller; up, or a sideways move, makes it larger. */
export function wheelFontSize(size: number, deltaY: number): number {
  const next = deltaY > 0 ? size - 1 : size + 1;
  return Math.min(WHEEL_MAX_FONT_SIZE, Math.max(WHEEL_MIN_FONT_SIZE, next));
}

/** 8% of the window width, kept within 20 to 40 px. */
export const SLOT_GAP = 'clamp(20px, 8vw, 40px)';

/** The overlay's tint: white on a light theme, the dark theme's #020617 otherwise, at the set opacity. */
export function lyricsOverlayTint(light: boolean, opacity: number): string {
  return light ? `rgb(255 255 255 / ${opacity})` : `rgb(2 6 23 / ${opacity})`;
}
