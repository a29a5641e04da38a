// The toast pill: one short message with a symbol, above everything else of its host.
import { useLayoutEffect, useRef, useState, type RefObject } from 'react';
import { AnimatePresence, motion } from 'motion/react';
import { Palette, Repeat, Repeat1, Shuffle, SlidersHorizontal, Volume2, type LucideIcon } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import { blendUnder, type BlurRegion } from './BlurBeneath';
import { isDimToast, toastIcon, type ToastIcon } from './toastLook';

const SYMBOLS: Record<ToastIcon, LucideIcon> = {
  shuffle: Shuffle,
  repeat: Repeat,
  repeat1: Repeat1,
  volume: Volume2,
  eq: SlidersHorizontal,
  palette: Palette,
};

/** The pill's blur of what lies beneath it, px, under its fill of #1e293b at 95 %. */
const PILL_BLUR = 12;
const PILL_FILL_ALPHA = 0.95;

/** What a host's content (a BlurBeneath) and its toast share: where the pill blurs the content. */
export interface ToastBackdrop {
  /** The region of the content to blur, for BlurBeneath. */
  region: BlurRegion | null;
  /** BlurBeneath's `ref`: the content's box. */
  content(element: HTMLElement | null): void;
  /** The toast's `beneath`. */
  toast: { box: RefObject<HTMLElement | null>; place(region: BlurRegion | null): void };
}

export function useToastBackdrop(): ToastBackdrop {
  const box = useRef<HTMLElement | null>(null);
  const [region, place] = useState<BlurRegion | null>(null);
  return { region, content: (element) => void (box.current = element), toast: { box, place } };
}

interface ToastProps {
  /** Places the pill inside its host. */
  className: string;
  /** The host's content the pill lies over, blurred under it once the pill has come in (it fades in
   *  and out without: a blur under a fading pill would show before the pill does). */
  beneath?: ToastBackdrop['toast'];
}

export function Toast({ className, beneath }: ToastProps) {
  const toast = useInterfaceStore((s) => s.toast);
  const icon = toast ? toastIcon(toast.iconType) : null;
  const Symbol = icon ? SYMBOLS[icon] : null;
  const holder = useRef<HTMLDivElement>(null);
  const entered = useRef(false);
  const blurBeneath = () => {
    const content = beneath?.box.current?.getBoundingClientRect();
    const pill = holder.current?.getBoundingClientRect();
    if (!beneath || !content || !pill || content.width === 0 || content.height === 0) return;
    // The round ends stay sharp: blurred, the corners of their box would show beside them.
    const end = pill.height / 2;
    beneath.place({
      x: (pill.left + end - content.left) / content.width,
      y: (pill.top - content.top) / content.height,
      width: Math.max(0, pill.width - 2 * end) / content.width,
      height: pill.height / content.height,
      radius: PILL_BLUR,
      mix: blendUnder(1, PILL_FILL_ALPHA),
    });
  };
  // A new message may change the pill's size; none takes the blur away as the pill starts to leave.
  useLayoutEffect(() => {
    if (!toast) {
      entered.current = false;
      beneath?.place(null);
    } else if (entered.current) blurBeneath();
  }, [toast]);

  return (
    <div ref={holder} className={`pointer-events-none absolute z-50 ${className}`}>
      <AnimatePresence>
        {toast && (
          <motion.div
            key="toast"
            role="status"
            initial={{ opacity: 0, y: 10, scale: 0.95 }}
            animate={{ opacity: 1, y: 0, scale: 1 }}
            exit={{ opacity: 0, scale: 0.95 }}
            transition={{ duration: 0.2, ease: 'easeOut' }}
            onAnimationComplete={() => {
              if (!useInterfaceStore.getState().toast) return;
              entered.current = true;
              blurBeneath();
            }}
            className="flex items-center gap-2 rounded-full border border-white/10 bg-[#1e293b]/95 max-w-[calc(100vw-2rem)] px-3 py-1.5 shadow-[0_25px_50px_-12px_rgb(0_0_0/0.5)]"
          >
            {Symbol && (
              <Symbol
                size={14}
                aria-hidden
                className={`shrink-0 ${isDimToast(toast.message) ? 'text-white/40' : 'text-primary'}`}
              />
            )}
            <span className="min-w-0 text-xs font-semibold tracking-wide [overflow-wrap:anywhere] text-white">
              {toast.message}
            </span>
          </motion.div>
        )}
      </AnimatePresence>
    </div>
  );
}
