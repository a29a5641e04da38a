// What the drop overlay's panels blur of the view beneath them (drawn by BlurBeneath): the zone
// the pointer is not over, or the whole view under the panel for files with nothing playable.
import { blendUnder, type BlurRegion } from '../widgets/BlurBeneath';
import type { OverlayView } from './overlayView';

/** A zone the pointer is not over: a 4 px blur under #0f172a at 40 %, the zone at half opacity. */
export const INACTIVE_ZONE = { radius: 4, opacity: 0.5, fillAlpha: 0.4 };
/** The panel for files with nothing playable: a 12 px blur under #450a0a at 90 %. */
const INVALID_PANEL = { radius: 12, opacity: 1, fillAlpha: 0.9 };

/** The region of the view beneath the overlay that `view` describes that is blurred, if any. */
export function backdropBlur(view: OverlayView | null): BlurRegion | null {
  if (!view) return null;
  const [look, y, height] =
    view.kind === 'invalid'
      ? [INVALID_PANEL, 0, 1]
      : // The zones share the view's height; only the one the pointer is not over blurs.
        [INACTIVE_ZONE, view.active === 'top' ? 0.5 : 0, 0.5];
  return { x: 0, y, width: 1, height, radius: look.radius, mix: blendUnder(look.opacity, look.fillAlpha) };
}
