// The lyrics over the artwork: three lines that follow the song for timed lyrics, the whole
// text to scroll for plain ones, or a note that there is nothing to show.
import type { CSSProperties, ReactNode, WheelEvent } from 'react';
import { motion } from 'motion/react';
import { Music } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import { isLightTheme } from '../theme/isLightTheme';
import type { LyricsTracker } from './LyricsTracker';
import { useLyricsFonts } from './lyricsFonts';
import { lyricSlots } from './lyricSlots';
import type { TimedEntry } from './parseLyrics';
import './lyricsOverlay.css';
import { CURRENT_LINE_GLOW, SLOT_GAP, lyricsOverlayTint, outlineShadow, wheelFontSize } from './overlayLook';

const ENTER = { duration: 0.25, ease: 'easeOut' } as const;

/** How far the timed lines keep from the artwork's top and bottom edges: clear of the title and
 *  artist (8 px of padding, a 20 px and a 15 px line) with some air. */
const LINES_CLEARANCE = 56;

/**
 * `backdrop` draws what lies under the overlay, blurred by the given radius, in place of a
 * backdrop filter (which WebKit would blur anew for every frame painted over it).
 */
export function LyricsOverlay({
  tracker,
  backdrop,
}: {
  tracker: LyricsTracker;
  backdrop: (radius: number) => ReactNode;
}) {
  const light = useInterfaceStore((s) => isLightTheme(s.activeTheme, s.customBackgroundColor));
  const blur = useInterfaceStore((s) => s.lyricsBlur);
  const tint = useInterfaceStore((s) => s.lyricsOverlayOpacity);
  const fontFamily = useInterfaceStore((s) => s.lyricsFontFamily);
  useLyricsFonts([fontFamily]);
  const outlineEnabled = useInterfaceStore((s) => s.lyricsOutlineEnabled);
  const outlineAlpha = useInterfaceStore((s) => s.lyricsOutlineAlpha);
  const outlineWidth = useInterfaceStore((s) => s.lyricsOutlineWidth);

  const outline = outlineEnabled ? outlineShadow(outlineWidth, outlineAlpha) : undefined;
  const plain = !tracker.isSynchronized && tracker.plainText ? tracker.plainText : null;

  const resizeOnWheel = (e: WheelEvent) => {
    const state = useInterfaceStore.getState();
    state.setLyricsFontSize(wheelFontSize(state.lyricsFontSize, e.deltaY));
  };

  return (
    <div
      data-testid="lyrics-overlay"
      className="absolute inset-0"
      style={{ fontFamily: `'${fontFamily}', var(--font-cjk), sans-serif`, textShadow: outline }}
      onWheel={plain === null ? resizeOnWheel : undefined}
    >
      <div className="absolute inset-0">{backdrop(blur)}</div>
      <div
        data-testid="lyrics-tint"
        className="absolute inset-0 flex items-center justify-center p-8"
        style={{ backgroundColor: lyricsOverlayTint(light, tint) }}
      >
        {tracker.isSynchronized ? (
          <TimedLines tracker={tracker} light={light} outlineEnabled={outlineEnabled} />
        ) : plain !== null ? (
          <PlainText text={plain} light={light} />
        ) : (
          <NoLyrics light={light} />
        )}
      </div>
    </div>
  );
}

function TimedLines({
  tracker,
  light,
  outlineEnabled,
}: {
  tracker: LyricsTracker;
  light: boolean;
  outlineEnabled: boolean;
}) {
  const fontSize = useInterfaceStore((s) => s.lyricsFontSize);
  const inactiveScale = useInterfaceStore((s) => s.lyricsInactiveScale);
  const { previous, current, next } = lyricSlots(tracker.lines, tracker.activeIndex);
  const inactiveSize = fontSize * inactiveScale;
  const glow = !light && !outlineEnabled ? CURRENT_LINE_GLOW : undefined;

  // The lines are clipped to a box that ends above the title and artist along the artwork's
  // bottom edge (and starts as far from the top), so a line that wraps many times is cut there
  // rather than drawn over them; the column stays centred on the current line.
  return (
    <div
      data-testid="lyrics-lines"
      className="absolute inset-x-8 flex items-center"
      style={{ top: LINES_CLEARANCE, bottom: LINES_CLEARANCE, overflow: 'hidden' }}
    >
      <div className="flex w-full flex-col items-center justify-center select-none" style={{ gap: SLOT_GAP }}>
        <Slot
          entry={previous}
          size={inactiveSize}
          className="text-white"
          look={{ opacity: 0.8, y: 0 }}
          from={{ opacity: 0, y: 10 }}
        />
        <Slot
          entry={current}
          size={fontSize}
          className="px-4 text-primary"
          style={glow ? { textShadow: glow } : undefined}
          look={{ opacity: 1, scale: 1.05 }}
          from={{ opacity: 0, scale: 0.95 }}
        />
        <Slot
          entry={next}
          size={inactiveSize}
          className="text-white"
          look={{ opacity: 0.8, y: 0 }}
          from={{ opacity: 0, y: -10 }}
        />
      </div>
    </div>
  );
}

interface SlotProps {
  entry: TimedEntry | null;
  size: number;
  className: string;
  style?: CSSProperties;
  look: { opacity: number; y?: number; scale?: number };
  from: { opacity: number; y?: number; scale?: number };
}

/** Keyed by its entry's time, so a new entry enters anew while an empty slot keeps its height. */
function Slot({ entry, size, className, style, look, from }: SlotProps) {
  const lineHeight = 1.3;
  return (
    <div className="w-full" style={{ minHeight: size * lineHeight }}>
      {entry && (
        <motion.p
          key={entry.time}
          className={`w-full text-center font-bold break-words ${className}`}
          style={{ fontSize: size, lineHeight, ...style }}
          initial={from}
          animate={look}
          transition={ENTER}
        >
          {entry.text}
        </motion.p>
      )}
    </div>
  );
}

function PlainText({ text, light }: { text: string; light: boolean }) {
  return (
    <div className="lyrics-scroll h-full w-full overflow-y-auto">
      <p
        className={`py-4 text-center text-lg leading-[1.625] font-bold break-words whitespace-pre-wrap ${
          light ? 'text-[#0f172a]' : 'text-white'
        }`}
      >
        {text}
      </p>
    </div>
  );
}

function NoLyrics({ light }: { light: boolean }) {
  return (
    <div className={`flex flex-col items-center justify-center gap-4 ${light ? 'text-[#64748b]' : 'text-white/30'}`}>
      <Music size={40} className="opacity-20" aria-hidden />
      <p className="text-center text-sm font-medium">No lyrics found for this track</p>
    </div>
  );
}
