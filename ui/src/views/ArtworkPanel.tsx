// The square artwork under the title bar: the cover, the track's name and artist, and the
// layers that open over it (lyrics, equaliser) and the toast.
import { useMemo, useRef, useState, type ReactNode, type Ref } from 'react';
import { AnimatePresence, motion } from 'motion/react';
import { useInterfaceStore } from '../app/interfaceStore';
import { lyricHint } from '../lyrics/lyricHint';
import { useLyricsTracker } from '../lyrics/useLyricsTracker';
import { recentlyClosedMenu } from '../platform/menu';
import { isLightTheme } from '../theme/isLightTheme';
import { startWindowDrag } from '../window/mainWindow';
import { ArtworkLyricHint } from '../lyrics/ArtworkLyricHint';
import { createArtworkGesture } from './artworkGesture';
import { EqualizerPanel, PANEL_BLUR } from '../eq/EqualizerPanel';
import { infoBlockLook } from './infoBlockLook';
import { LyricsOverlay } from '../lyrics/LyricsOverlay';
import { PaintedBlur } from '../widgets/PaintedBlur';
import { BlurredPicture, type Overlaid } from '../widgets/BlurredPicture';
import { lyricsOverlayTint } from '../lyrics/overlayLook';
import type { Track } from '../store/types';
import type { InfoBlockLook } from './infoBlockLook';
import type { LyricHint } from '../lyrics/lyricHint';
import { Toast } from '../widgets/Toast';
import { TurningDisc } from './TurningDisc';
import { useScaleEasing } from './useScaleEasing';

const EQ_FADE = { duration: 0.25, ease: 'easeOut' } as const;
/** The cover is shown a little larger while the player plays. */
const COVER_PLAYING_SCALE = 1.05;

export function ArtworkPanel() {
  const track = useInterfaceStore((s) => s.currentTrack);
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const isEqOpen = useInterfaceStore((s) => s.isEqOpen);
  const isLyricsOpen = useInterfaceStore((s) => s.isLyricsOpen);
  const light = useInterfaceStore((s) => isLightTheme(s.activeTheme, s.customBackgroundColor));
  const lyricsTint = useInterfaceStore((s) => lyricsOverlayTint(light, s.lyricsOverlayOpacity));

  const gesture = useMemo(
    () =>
      createArtworkGesture({
        startDrag: startWindowDrag,
        toggleLyrics: () => {
          const state = useInterfaceStore.getState();
          state.setLyricsOpen(!state.isLyricsOpen);
        },
        recentlyClosedMenu,
        now: Date.now,
      }),
    [],
  );
  // Read at event time: a press may arrive before React re-renders with the latest flags.
  const flags = useRef({ isEqOpen, hasTrack: track !== null });
  // Whether the equaliser layer has faded in; a new opening fades in anew.
  const [eqSettled, setEqSettled] = useState(false);
  if (!isEqOpen && eqSettled) setEqSettled(false);
  const infoBlock = useRef<HTMLDivElement>(null);
  const coverImage = useRef<HTMLImageElement>(null);
  // The blurred pictures take the new scale at once: the layers show filtered copies, whose
  // covers ease with the panel's, until it has got there.
  const easing = useScaleEasing(coverImage, isPlaying);
  flags.current = { isEqOpen, hasTrack: track !== null };

  const cover = track?.cover || null;
  const lyrics = useLyricsTracker();
  const showOverlay = isLyricsOpen && Boolean(track?.lyrics);
  // The overlay is open only when it shows: lyrics switched on over a track without any leave
  // the information block as it is with the overlay closed.
  const hint = showOverlay ? null : lyricHint(lyrics);
  const look = infoBlockLook(cover !== null, hint !== null, showOverlay, light);
  // The picture as the layers over it draw it again, blurred.
  const pictureCopy = <ArtworkPicture cover={cover} name="" isPlaying={isPlaying} light={light} copy />;
  // The lyrics overlay shows it blurred once into a still picture, the cover's shade laid over it
  // (a uniform shade blurred is the same shade): the lines moving over it repaint only a picture.
  const blurredPicture = (radius: number) => (
    <>
      <BlurredPicture cover={cover} scale={isPlaying ? COVER_PLAYING_SCALE : 1} radius={radius} />
      {cover && <CoverShade light={light} />}
      {cover && (
        <EasingCopy radius={radius} easing={easing}>
          {pictureCopy}
        </EasingCopy>
      )}
    </>
  );
  // Under the equaliser's blur the words are gone; what shows is the picture, the overlay's tint
  // and the information block's gradient.
  const beneathEqualizer = (
    <>
      {pictureCopy}
      {showOverlay && <div className="absolute inset-0" style={{ backgroundColor: lyricsTint }} />}
      <InfoBlock track={track} look={look} hint={hint} hasCover={cover !== null} light={light} copy />
    </>
  );
  // The same, blurred once into a picture: the equaliser shows it at rest, so that nothing painted
  // over or beside the layer runs a blur filter again.
  // The pointer over the panel deepens the cover's shade: a picture drawn with each shade, the
  // deeper one fading in over the other as the shade itself does. A picture is an affine function
  // of the shade's opacity, so the cross-fade shows the same as blurring each step of the fade.
  const overEqualizer = (hovered: boolean): Overlaid => ({
    fills: [...(cover ? [coverShade(light, hovered)] : []), ...(showOverlay ? [lyricsTint] : [])],
    gradient: look.gradient && { colors: look.gradient, box: infoBlock },
  });
  const blurredBeneathEqualizer = (radius: number) => {
    const scale = isPlaying ? COVER_PLAYING_SCALE : 1;
    return (
      <>
        <BlurredPicture cover={cover} scale={scale} radius={radius} over={overEqualizer(false)} />
        {cover && (
          <div className="absolute inset-0 opacity-0 transition-opacity group-hover:opacity-100">
            <BlurredPicture cover={cover} scale={scale} radius={radius} over={overEqualizer(true)} />
          </div>
        )}
      </>
    );
  };

  return (
    <section
      aria-label="Artwork"
      data-equalizer-open={isEqOpen}
      data-lyrics-open={showOverlay}
      className="group relative aspect-square w-full shrink-0 cursor-pointer overflow-hidden bg-background"
      onPointerDown={(e) => gesture.press(e.button, { x: e.screenX, y: e.screenY }, flags.current.isEqOpen)}
      onPointerMove={(e) =>
        gesture.move({ x: e.screenX, y: e.screenY }, (e.target as Element).closest('button') !== null)
      }
      onPointerUp={(e) => gesture.release(e.button, flags.current.isEqOpen, flags.current.hasTrack)}
      onClick={(e) => e.preventDefault()}
    >
      <ArtworkPicture ref={coverImage} cover={cover} name={track?.name ?? ''} isPlaying={isPlaying} light={light} />

      <AnimatePresence>
        {showOverlay && (
          <motion.div
            key="lyrics"
            className="lyrics-layer absolute inset-0"
            initial={{ opacity: 0, scale: 1.05 }}
            animate={{ opacity: 1, scale: 1 }}
            exit={{ opacity: 0, scale: 1.05 }}
            transition={{ duration: 0.3, ease: 'easeOut' }}
          >
            <LyricsOverlay tracker={lyrics} backdrop={blurredPicture} />
          </motion.div>
        )}
      </AnimatePresence>

      <InfoBlock
        ref={infoBlock}
        track={track}
        look={look}
        hint={hint}
        hasCover={cover !== null}
        light={light}
        covered={isEqOpen}
      />

      <AnimatePresence>
        {isEqOpen && (
          <motion.div
            key="equalizer"
            aria-label="Equalizer"
            className="absolute inset-0 p-4"
            initial={{ opacity: 0 }}
            animate={{ opacity: 1 }}
            exit={{ opacity: 0 }}
            transition={EQ_FADE}
            onAnimationComplete={() => setEqSettled(useInterfaceStore.getState().isEqOpen)}
          >
            <div className="absolute inset-0">{blurredBeneathEqualizer(16)}</div>
            {/* While the layer's blur grows (and shrinks as it leaves), and while the cover eases to a
                new scale, a filtered copy covers the picture; at rest it is out of the painting. */}
            <GrowingBlur settled={eqSettled} easing={easing}>
              {beneathEqualizer}
            </GrowingBlur>
            <div className="absolute inset-0 bg-background/40" />
            <EqualizerPanel
              backdrop={
                <>
                  {blurredBeneathEqualizer(PANEL_BLUR)}
                  {cover && (
                    <EasingCopy radius={PANEL_BLUR} easing={easing}>
                      {beneathEqualizer}
                    </EasingCopy>
                  )}
                </>
              }
            />
          </motion.div>
        )}
      </AnimatePresence>

      <Toast className="right-4 bottom-4" />
    </section>
  );
}

/**
 * The equaliser layer's filtered copy, its blur growing from none as the layer opens and back as
 * it leaves, and shown while the cover eases; out of the painting between. It reads the open flag
 * itself: a leaving layer keeps the props it had when it was open.
 */
function GrowingBlur({ settled, easing, children }: { settled: boolean; easing: boolean; children: ReactNode }) {
  const open = useInterfaceStore((s) => s.isEqOpen);
  return (
    <PaintedBlur radius={16} grow={EQ_FADE} shown={!settled || !open || easing} className="absolute inset-0">
      {children}
    </PaintedBlur>
  );
}

/**
 * A filtered copy over a blurred picture, shown while the cover eases to a new scale: the picture
 * is drawn at the scale the cover eases to, the copy's own cover eases with the panel's.
 */
function EasingCopy({ radius, easing, children }: { radius: number; easing: boolean; children: ReactNode }) {
  return (
    <PaintedBlur radius={radius} shown={easing} className="absolute inset-0">
      {children}
    </PaintedBlur>
  );
}

interface PictureProps {
  cover: string | null;
  name: string;
  isPlaying: boolean;
  light: boolean;
  /** Drawn again, blurred, inside a layer over the artwork: hidden from tests and assistive tools. */
  copy?: boolean;
  /** The cover's image, whose scale eases between paused and playing. */
  ref?: Ref<HTMLImageElement>;
}

/** The cover with its tint, or the disc when the track has none. */
function ArtworkPicture({ cover, name, isPlaying, light, copy = false, ref }: PictureProps) {
  if (!cover) {
    return (
      <div className="absolute inset-0 flex items-center justify-center bg-card" aria-hidden={copy || undefined}>
        <TurningDisc turning={isPlaying} testId={copy ? undefined : 'disc'} />
      </div>
    );
  }
  return (
    <>
      <img
        ref={ref}
        src={cover}
        alt={copy ? '' : name}
        draggable={false}
        className={`absolute inset-0 h-full w-full object-cover transition-transform duration-700 ${isPlaying ? 'scale-105' : 'scale-100'}`}
      />
      <CoverShade light={light} />
    </>
  );
}

/** The shade over a cover as a colour, for a copy drawn on a canvas. */
function coverShade(light: boolean, hovered: boolean): string {
  return light ? `rgb(255 255 255 / ${hovered ? 0.2 : 0.1})` : `rgb(0 0 0 / ${hovered ? 0.3 : 0.2})`;
}

/** The shade over a cover, deeper while the pointer is over the panel. */
function CoverShade({ light }: { light: boolean }) {
  return (
    <div
      className={`absolute inset-0 transition-colors ${
        light ? 'bg-white/10 group-hover:bg-white/20' : 'bg-black/20 group-hover:bg-black/30'
      }`}
    />
  );
}

interface InfoBlockProps {
  track: Track | null;
  look: InfoBlockLook;
  hint: LyricHint;
  hasCover: boolean;
  light: boolean;
  /** Hidden under the equaliser panel: the hint's line changes without moving. */
  covered?: boolean;
  /** Drawn again under a blur: the same box and gradient, its words left out. */
  copy?: boolean;
  ref?: Ref<HTMLDivElement>;
}

/** The track's name and artist along the bottom of the artwork, and the lyric hint under them. */
function InfoBlock({ track, look, hint, hasCover, light, covered = false, copy = false, ref }: InfoBlockProps) {
  const words = copy ? 'invisible' : '';
  // A copy eases its box as the block does, but not its visibility: hidden with the filtered copy
  // around it, it would stay shown for the length of the transition.
  const eases = copy ? 'transition-[padding,opacity,background]' : 'transition-all';
  return (
    <div
      ref={ref}
      className={`pointer-events-none absolute inset-x-0 bottom-0 ${eases} duration-300 ${look.className}`}
      style={{ background: look.background }}
      aria-hidden={copy || undefined}
    >
      <h2 className={`truncate text-sm font-bold ${words} ${light ? 'text-[#0f172a]' : 'text-white soft-drop-shadow'}`}>
        {track?.name || 'No Track Selected'}
      </h2>
      <p
        className={`truncate text-[10px] tracking-[0.05em] uppercase ${words} ${
          light ? 'text-[#64748b]' : 'text-white/60 soft-drop-shadow'
        }`}
      >
        {track?.artist || 'Unknown Artist'}
      </p>
      {copy ? (
        hint && <div className="mt-1.5 h-5" />
      ) : (
        <ArtworkLyricHint hint={hint} hasCover={hasCover} light={light} covered={covered} />
      )}
    </div>
  );
}
