// The 80 px bar that replaces the whole player in compact mode.
import type { MouseEvent } from 'react';
import { Maximize2, Pause, Play, SkipForward } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import { lyricHint } from '../lyrics/lyricHint';
import { useLyricsTracker } from '../lyrics/useLyricsTracker';
import { formatClock } from '../platform/formatDuration';
import { CompactLyricHint } from '../lyrics/CompactLyricHint';
import { switchLayoutByClick } from './layoutSwitchClick';
import { SeekTrack } from './SeekTrack';
import { BlurBeneath } from '../widgets/BlurBeneath';
import { Toast, useToastBackdrop } from '../widgets/Toast';
import { useSeekBar } from './useSeekBar';
import { useWindowDragHandle } from './useWindowDragHandle';
import { logged } from '../bridge/logged';

/** Presses and double-clicks on controls belong to the controls, not to the bar. */
const CONTROLS = 'button, input[type="range"]';
const onControl = (e: MouseEvent) => (e.target as Element).closest(CONTROLS) !== null;

export function CompactPlayer() {
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const track = useInterfaceStore((s) => s.currentTrack);
  // The clock shows whole seconds: the positions in between render nothing anew.
  const shownSecond = useInterfaceStore((s) => (s.currentTrack ? Math.floor(s.currentTime) : 0));
  const seek = useSeekBar();
  const lyrics = useLyricsTracker();
  const act = useInterfaceStore.getState;
  const dragHandle = useWindowDragHandle(CONTROLS);
  const cover = track?.cover || null;
  const toastBackdrop = useToastBackdrop();

  return (
    <div
      aria-label="Compact Player"
      className="relative h-20 shrink-0 cursor-default border-b border-border bg-card shadow-large"
      onPointerDown={dragHandle}
      onDoubleClick={(e) => {
        if (!onControl(e)) act().setCompact(false);
      }}
    >
      <BlurBeneath
        region={toastBackdrop.region}
        ref={toastBackdrop.content}
        className="flex h-full items-center gap-3 px-3"
      >
        <div className="flex h-12 w-12 shrink-0 items-center justify-center overflow-hidden rounded-lg border border-border bg-background shadow-soft">
          {cover ? (
            <img src={cover} alt="cover" draggable={false} className="h-full w-full object-cover" />
          ) : (
            <Play size={16} className="text-foreground" aria-hidden />
          )}
        </div>

        <div className="flex shrink-0 flex-col gap-1">
          <button
            type="button"
            aria-label={isPlaying ? 'Pause' : 'Play'}
            className="text-primary transition-colors hover:text-primary-hover"
            onClick={(e) => {
              e.stopPropagation();
              void logged('Failed to play or pause:', act().setPlaying(!act().isPlaying));
            }}
          >
            {isPlaying ? <Pause size={18} fill="currentColor" /> : <Play size={18} fill="currentColor" />}
          </button>
          <button
            type="button"
            aria-label="Next"
            className="text-foreground/60 transition-colors hover:text-foreground"
            onClick={(e) => {
              e.stopPropagation();
              void logged('Failed to skip:', act().nextTrack());
            }}
          >
            <SkipForward size={18} fill="currentColor" />
          </button>
        </div>

        <div className="min-w-0 flex-1">
          <div className="flex items-baseline justify-between gap-2">
            <span className="max-w-[180px] truncate text-sm font-bold text-foreground">
              {track?.name || 'No Track Selected'}
            </span>
            <span className="font-mono-digits shrink-0 text-[10px] text-foreground/40">
              {formatClock(shownSecond)} / {formatClock(track?.duration)}
            </span>
          </div>
          <CompactLyricHint hint={lyricHint(lyrics)} />
          <div className="mt-1.5">
            <SeekTrack seek={seek} springFill />
          </div>
        </div>

        <button
          type="button"
          title="Exit Compact Mode"
          className="ml-1 shrink-0 p-2 text-foreground/40 transition-colors hover:text-foreground"
          onClick={(e) => {
            e.stopPropagation();
            switchLayoutByClick(false);
          }}
        >
          <Maximize2 size={16} />
        </button>
      </BlurBeneath>

      <Toast className="top-1/2 right-10 -translate-y-1/2" beneath={toastBackdrop.toast} />
    </div>
  );
}
