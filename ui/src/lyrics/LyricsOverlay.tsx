// The lyrics over the artwork: three lines that follow the song for timed lyrics, the whole
// text to scroll for plain ones, or a note that there is nothing to show.
import { useLayoutEffect, useRef, type CSSProperties, type ReactNode, type WheelEvent } from 'react';
import { Music } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import { isLightTheme } from '../theme/isLightTheme';
import type { LyricsTracker } from './LyricsTracker';
import { useLyricsFonts } from './lyricsFonts';
import { lyricSlots } from './lyricSlots';
import type { TimedEntry } from './parseLyrics';
import './lyricsOverlay.css';
import { CURRENT_LINE_GLOW, SLOT_GAP, lyricsOverlayTint, outlineShadow, wheelFontSize } from './overlayLook';

/** How far the timed lines keep from the artwork's top and bottom edges: clear of the title and
 *  artist (8 px of padding, a 20 px and a 15 px line) with some air. */
const LINES_CLEARANCE = 56;
/** The lines' box fades out over its top and bottom 16 px. */
const EDGE_FADE = 'linear-gradient(transparent, black 16px, black calc(100% - 16px), transparent)';
/** CJK lines break between words, as the words' spaces say, not between any two characters; a
 *  word longer than the line still breaks. */
const WORD_BREAK = { wordBreak: 'keep-all' } as const;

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
  // rather than drawn over them; the column stays centred on the current line. The box fades out
  // at those edges: a cut runs through the glyphs of whatever line lies there.
  return (
    <div
      data-testid="lyrics-lines"
      className="absolute inset-x-8 flex items-center"
      style={{ top: LINES_CLEARANCE, bottom: LINES_CLEARANCE, overflow: 'hidden', maskImage: EDGE_FADE }}
    >
      <div className="flex w-full flex-col items-center justify-center select-none" style={{ gap: SLOT_GAP }}>
        <Slot entry={previous} size={inactiveSize} className="lyric-slot-previous text-white" />
        <Slot
          entry={current}
          size={fontSize}
          className="lyric-slot-current px-4 text-primary"
          style={glow ? { textShadow: glow } : undefined}
        />
        <Slot entry={next} size={inactiveSize} className="lyric-slot-next text-white" />
      </div>
    </div>
  );
}

interface SlotProps {
  entry: TimedEntry | null;
  size: number;
  /** Its look and entry (lyricsOverlay.css) and its colour. */
  className: string;
  style?: CSSProperties;
}

/**
 * A slot's line, identified by its entry's time: a new entry enters anew, while an empty slot
 * keeps its height. The entry is the line's stylesheet animation started again on the same
 * element: a new element or a script animation for every sung line would each leave WebKit
 * holding memory for good (about 10 KiB an animation, some 2.5 MiB for every minute of song).
 */
function Slot({ entry, size, className, style }: SlotProps) {
  const line = useRef<HTMLParagraphElement>(null);
  // The element's entry animations, kept: once finished WebKit no longer lists them.
  const entering = useRef<Animation[]>([]);
  const time = entry?.time;
  useLayoutEffect(() => {
    const element = line.current;
    if (time === undefined || !element || typeof element.getAnimations !== 'function') return;
    const listed = element.getAnimations();
    if (listed.length > 0) entering.current = listed;
    for (const animation of entering.current) {
      animation.currentTime = 0;
      animation.play();
    }
  }, [time]);
  const lineHeight = 1.3;
  return (
    <div className="w-full" style={{ minHeight: size * lineHeight }}>
      {entry && (
        <p
          ref={line}
          className={`w-full text-center font-bold break-words ${className}`}
          style={{ fontSize: size, lineHeight, ...WORD_BREAK, ...style }}
        >
          {entry.text}
        </p>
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
        style={WORD_BREAK}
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
