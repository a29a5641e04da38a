// The toast pill: one short message with a symbol, above everything else of its host.
import { AnimatePresence, motion } from 'motion/react';
import { Palette, Repeat, Repeat1, Shuffle, SlidersHorizontal, Volume2, type LucideIcon } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import { isDimToast, toastIcon, type ToastIcon } from './toastLook';

const SYMBOLS: Record<ToastIcon, LucideIcon> = {
  shuffle: Shuffle,
  repeat: Repeat,
  repeat1: Repeat1,
  volume: Volume2,
  eq: SlidersHorizontal,
  palette: Palette,
};

/** `className` places the pill inside its host. */
export function Toast({ className }: { className: string }) {
  const toast = useInterfaceStore((s) => s.toast);
  const icon = toast ? toastIcon(toast.iconType) : null;
  const Symbol = icon ? SYMBOLS[icon] : null;
  return (
    <div className={`pointer-events-none absolute z-50 ${className}`}>
      <AnimatePresence>
        {toast && (
          <motion.div
            key="toast"
            role="status"
            initial={{ opacity: 0, y: 10, scale: 0.95 }}
            animate={{ opacity: 1, y: 0, scale: 1 }}
            exit={{ opacity: 0, scale: 0.95 }}
            transition={{ duration: 0.2, ease: 'easeOut' }}
            className="flex items-center gap-2 rounded-full border border-white/10 bg-[#1e293b]/95 max-w-[calc(100vw-2rem)] px-3 py-1.5 shadow-[0_25px_50px_-12px_rgb(0_0_0/0.5)] backdrop-blur-md"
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
