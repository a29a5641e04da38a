// The square artwork under the title bar: the cover, the track's name and artist, and the
// layers that open over it (lyrics, equaliser) and the toast.
import { useMemo, useRef } from 'react';
import { AnimatePresence, motion } from 'motion/react';
import { Disc3 } from 'lucide-react';
import { useInterfaceStore } from '../store';
import { lyricHint } from '../lyrics/lyricHint';
import { useLyricsTracker } from '../lyrics/useLyricsTracker';
import { recentlyClosedMenu } from '../platform/menu';
import { isLightTheme } from '../theme/isLightTheme';
import { startWindowDrag } from '../window/mainWindow';
import { ArtworkLyricHint } from '../lyrics/ArtworkLyricHint';
import { createArtworkGesture } from './artworkGesture';
import { EqualizerPanel } from '../eq/EqualizerPanel';
import { infoBlockLook } from './infoBlockLook';
import { LyricsOverlay } from '../lyrics/LyricsOverlay';
import { Toast } from './Toast';

export function ArtworkPanel() {
  const track = useInterfaceStore((s) => s.currentTrack);
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const isEqOpen = useInterfaceStore((s) => s.isEqOpen);
  const isLyricsOpen = useInterfaceStore((s) => s.isLyricsOpen);
  const light = useInterfaceStore((s) => isLightTheme(s.activeTheme, s.customBackgroundColor));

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
  flags.current = { isEqOpen, hasTrack: track !== null };

  const cover = track?.cover || null;
  const lyrics = useLyricsTracker();
  const showOverlay = isLyricsOpen && Boolean(track?.lyrics);
  // The overlay is open only when it shows: lyrics switched on over a track without any leave
  // the information block as it is with the overlay closed.
  const hint = showOverlay ? null : lyricHint(lyrics);
  const look = infoBlockLook(cover !== null, hint !== null, showOverlay, light);

  return (
    <section
      aria-label="Artwork"
      data-equalizer-open={isEqOpen}
      className="group relative aspect-square w-full shrink-0 cursor-pointer overflow-hidden bg-background"
      onPointerDown={(e) => gesture.press(e.button, { x: e.screenX, y: e.screenY }, flags.current.isEqOpen)}
      onPointerMove={(e) =>
        gesture.move({ x: e.screenX, y: e.screenY }, (e.target as Element).closest('button') !== null)
      }
      onPointerUp={(e) => gesture.release(e.button, flags.current.isEqOpen, flags.current.hasTrack)}
      onClick={(e) => e.preventDefault()}
    >
      {cover ? (
        <>
          <img
            src={cover}
            alt={track?.name ?? ''}
            draggable={false}
            className={`absolute inset-0 h-full w-full object-cover transition-transform duration-700 ${isPlaying ? 'scale-105' : 'scale-100'}`}
          />
          <div
            className={`absolute inset-0 transition-colors ${
              light ? 'bg-white/10 group-hover:bg-white/20' : 'bg-black/20 group-hover:bg-black/30'
            }`}
          />
        </>
      ) : (
        <div className="absolute inset-0 flex items-center justify-center bg-card">
          <div data-testid="disc" className={isPlaying ? 'disc-turning' : undefined}>
            <Disc3 size={120} strokeWidth={1} className="text-foreground/10" aria-hidden />
          </div>
        </div>
      )}

      <AnimatePresence>
        {showOverlay && (
          <motion.div
            key="lyrics"
            className="absolute inset-0"
            initial={{ opacity: 0, scale: 1.05 }}
            animate={{ opacity: 1, scale: 1 }}
            exit={{ opacity: 0, scale: 1.05 }}
            transition={{ duration: 0.3, ease: 'easeOut' }}
          >
            <LyricsOverlay tracker={lyrics} />
          </motion.div>
        )}
      </AnimatePresence>

      <div
        className={`pointer-events-none absolute inset-x-0 bottom-0 transition-all duration-300 ${look.className}`}
        style={{ background: look.background }}
      >
        <h2
          className={`truncate text-sm font-bold ${light ? 'text-[#0f172a]' : 'text-white soft-drop-shadow'}`}
        >
          {track?.name || 'No Track Selected'}
        </h2>
        <p
          className={`truncate text-[10px] tracking-[0.05em] uppercase ${
            light ? 'text-[#64748b]' : 'text-white/60 soft-drop-shadow'
          }`}
        >
          {track?.artist || 'Unknown Artist'}
        </p>
        <ArtworkLyricHint hint={hint} hasCover={cover !== null} light={light} />
      </div>

      <AnimatePresence>
        {isEqOpen && (
          <motion.div
            key="equalizer"
            aria-label="Equalizer"
            className="absolute inset-0 bg-background/40 p-4"
            initial={{ opacity: 0, backdropFilter: 'blur(0px)' }}
            animate={{ opacity: 1, backdropFilter: 'blur(16px)' }}
            exit={{ opacity: 0, backdropFilter: 'blur(0px)' }}
            transition={{ duration: 0.25, ease: 'easeOut' }}
          >
            <EqualizerPanel />
          </motion.div>
        )}
      </AnimatePresence>

      <Toast className="right-4 bottom-4" />
    </section>
  );
}
