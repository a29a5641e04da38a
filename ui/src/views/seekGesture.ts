// A seek bar drag sends at most one seek every 150 ms while the thumb moves, and the exact
// position once the button is released, so the engine is not flooded but ends where the user let go.
import { logged } from '../bridge';

export const SEEK_INTERVAL_MS = 150;

export interface SeekGesture {
  /** The value being dragged, or null while the bar follows the playing position. */
  dragged(): number | null;
  change(value: number): void;
  release(): Promise<void>;
}

export function createSeekGesture(
  seek: (seconds: number) => Promise<void>,
  onDraggedChange: (value: number | null) => void,
  now: () => number = Date.now,
): SeekGesture {
  let dragged: number | null = null;
  let lastSentAt = 0;
  let heldBack = false;

  const send = (seconds: number) => logged('Failed to seek:', seek(seconds));

  return {
    dragged: () => dragged,
    change(value) {
      dragged = value;
      onDraggedChange(value);
      const t = now();
      if (t - lastSentAt > SEEK_INTERVAL_MS) {
        lastSentAt = t;
        heldBack = false;
        void send(value);
      } else {
        heldBack = true;
      }
    },
    async release() {
      if (dragged !== null && heldBack) await send(dragged);
      dragged = null;
      heldBack = false;
      lastSentAt = 0;
      onDraggedChange(null);
    },
  };
}

/** The range control's upper end: the track's length, or 100 when it is unknown. */
export const seekMax = (duration: number | null | undefined) => (duration && duration > 0 ? duration : 100);

/** Width of the fill in percent. */
export function seekFillPercent(value: number, duration: number | null | undefined): number {
  if (!duration || duration <= 0) return 0;
  return Math.min(100, Math.max(0, (value / duration) * 100));
}
