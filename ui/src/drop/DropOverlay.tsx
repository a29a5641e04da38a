// Shown over the whole main view while files are dragged onto it: which zone a drop would land
// in ("Play Now" above, "Add to Queue" below), or that the files hold nothing playable. Over the
// 80 px compact bar each zone has 40 px: its symbol stands smaller beside its heading, alone.
import type { ReactNode } from 'react';
import { AnimatePresence, motion } from 'motion/react';
import { CircleAlert, Disc, ListPlus, type LucideIcon } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import { BlurBeneath } from '../widgets/BlurBeneath';
import { backdropBlur, INACTIVE_ZONE } from './dropBackdrop';
import { overlayView } from './overlayView';

interface ZoneLook {
  Icon: LucideIcon;
  heading: string;
  line: string;
  /** Border on three sides and corners on the outer side only: the two panels meet flush. */
  shape: string;
  active: { panel: string; line: string };
}

const ZONES: Record<'top' | 'bottom', ZoneLook> = {
  top: {
    Icon: Disc,
    heading: 'Play Now',
    line: 'Replaces the current playlist',
    shape: 'border-2 border-b-0 rounded-t-lg',
    active: { panel: 'bg-[#2563eb]/40 border-[#60a5fa]', line: 'text-[#bfdbfe]' },
  },
  bottom: {
    Icon: ListPlus,
    heading: 'Add to Queue',
    line: 'Appends to the current playlist',
    shape: 'border-2 border-t-0 rounded-b-lg',
    active: { panel: 'bg-[#16a34a]/40 border-[#4ade80]', line: 'text-[#bbf7d0]' },
  },
};

function ZonePanel({ zone, active, compact }: { zone: 'top' | 'bottom'; active: boolean; compact: boolean }) {
  const look = ZONES[zone];
  // Inactive: over the view beneath, which DropBackdrop blurs there.
  const panel = active ? look.active.panel : 'bg-[#0f172a]/40 border-white/10';
  const color = active ? 'text-white' : 'text-[#94a3b8]';
  return (
    <motion.div
      data-zone={zone}
      data-active={active}
      initial={{ opacity: 0 }}
      animate={{ opacity: active ? 1 : INACTIVE_ZONE.opacity }}
      transition={{ duration: 0.15 }}
      className={`flex min-h-0 flex-1 items-center justify-center px-6 text-center transition-all duration-150 ${
        compact ? 'flex-row gap-2' : 'flex-col gap-4'
      } ${look.shape} ${panel}`}
    >
      <look.Icon size={compact ? 16 : 48} aria-hidden className={`transition-colors duration-150 ${color}`} />
      <h2
        className={`font-bold tracking-wider transition-all duration-150 ${color} ${
          compact ? 'text-sm' : active ? 'text-xl' : 'text-lg'
        }`}
      >
        {look.heading}
      </h2>
      {!compact && (
        <p className={`text-sm transition-colors duration-150 ${active ? look.active.line : 'text-[#64748b]'}`}>
          {look.line}
        </p>
      )}
    </motion.div>
  );
}

function InvalidPanel({ compact }: { compact: boolean }) {
  return (
    <motion.div
      key="invalid"
      role="alert"
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      exit={{ opacity: 0 }}
      transition={{ duration: 0.15 }}
      className={`absolute inset-0 flex items-center justify-center rounded-lg border-2 border-[#ef4444] bg-[#450a0a]/90 px-6 ${
        compact ? 'flex-row gap-3 text-left' : 'flex-col gap-4 text-center'
      }`}
    >
      <CircleAlert size={compact ? 24 : 64} aria-hidden className="shrink-0 text-[#f87171]" />
      <div className={`flex flex-col ${compact ? '' : 'gap-4'}`}>
        <h2 className={`font-bold text-[#fee2e2] ${compact ? 'text-base' : 'text-2xl'}`}>Unsupported Media</h2>
        <p className={`text-[#fca5a5] ${compact ? 'text-xs' : 'text-sm'}`}>
          Drop valid audio files (.mp3, .flac, etc.) to play.
        </p>
      </div>
    </motion.div>
  );
}

/** What the overlay shows for the store's drag fields. */
function useOverlayView() {
  const isDragging = useInterfaceStore((s) => s.isDragging);
  const dragValid = useInterfaceStore((s) => s.dragValid);
  const dragHoverZone = useInterfaceStore((s) => s.dragHoverZone);
  return overlayView(isDragging, dragValid, dragHoverZone);
}

export function DropOverlay() {
  const compact = useInterfaceStore((s) => s.isCompact);
  const view = useOverlayView();
  // The layer leaves by fading out with what it showed last, like the panels inside it.
  return (
    <AnimatePresence>
      {view && (
        <motion.div
          key="drop"
          aria-label="Drop files"
          className="pointer-events-none absolute inset-0 z-[100] overflow-hidden rounded-2xl"
          exit={{ opacity: 0 }}
          transition={{ duration: 0.15 }}
        >
          <AnimatePresence>
            {view.kind === 'invalid' ? (
              <InvalidPanel compact={compact} />
            ) : (
              <motion.div key="zones" className="absolute inset-0 flex flex-col" exit={{ opacity: 0 }}>
                <ZonePanel zone="top" active={view.active === 'top'} compact={compact} />
                <ZonePanel zone="bottom" active={view.active === 'bottom'} compact={compact} />
              </motion.div>
            )}
          </AnimatePresence>
        </motion.div>
      )}
    </AnimatePresence>
  );
}

/** The main view's content beneath the overlay, blurred where a panel of the overlay blurs it. */
export function DropBackdrop({ children }: { children: ReactNode }) {
  const view = useOverlayView();
  return (
    <BlurBeneath region={backdropBlur(view)} className="flex min-h-0 flex-1 flex-col">
      {children}
    </BlurBeneath>
  );
}
