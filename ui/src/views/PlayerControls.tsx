// The control bar under the artwork: transport, seek and volume, and the panel toggles.
import { motion } from 'motion/react';
import { ListMusic, Pause, Play, Repeat, Repeat1, Shuffle, SkipBack, SkipForward } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import type { RepeatMode } from '../store';
import { formatClock } from '../platform/formatDuration';
import { EqualizerIcon } from './EqualizerIcon';
import { SeekTrack } from './SeekTrack';
import { useSeekBar } from './useSeekBar';
import { VolumeGroup } from './VolumeGroup';
import { logged } from '../bridge/logged';

const NEXT_REPEAT: Record<RepeatMode, RepeatMode> = { off: 'all', all: 'one', one: 'off' };

const OPEN_PANEL = 'bg-primary/20 text-primary';
const IDLE = 'text-foreground/40 hover:bg-foreground/5 hover:text-foreground';
const DIM = 'text-foreground/40 hover:text-foreground';

export function PlayerControls() {
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  const isPlaylistOpen = useInterfaceStore((s) => s.isPlaylistOpen);
  const isEqOpen = useInterfaceStore((s) => s.isEqOpen);
  const isEqEnabled = useInterfaceStore((s) => s.isEqEnabled);
  const isShuffle = useInterfaceStore((s) => s.isShuffle);
  const repeatMode = useInterfaceStore((s) => s.repeatMode);
  const act = useInterfaceStore.getState;

  return (
    <div className="flex h-[138px] shrink-0 flex-col justify-center gap-3 border-y border-border bg-card p-4">
      <div className="flex items-center justify-between">
        <div className="flex items-center gap-4">
          <button
            type="button"
            aria-label="Previous"
            className={`transition-colors ${DIM}`}
            onClick={() => void logged('Failed to go back:', act().prevTrack())}
          >
            <SkipBack size={18} fill="currentColor" />
          </button>
          <motion.button
            type="button"
            aria-label={isPlaying ? 'Pause' : 'Play'}
            className="flex h-10 w-10 items-center justify-center rounded-full bg-primary text-[#020617] shadow-soft shadow-primary/20"
            whileHover={{ scale: 1.05 }}
            whileTap={{ scale: 0.9 }}
            onClick={() => void logged('Failed to play or pause:', act().setPlaying(!act().isPlaying))}
          >
            {isPlaying ? (
              <Pause size={20} fill="currentColor" />
            ) : (
              <Play size={20} fill="currentColor" className="translate-x-0.5" />
            )}
          </motion.button>
          <button
            type="button"
            aria-label="Next"
            className={`transition-colors ${DIM}`}
            onClick={() => void logged('Failed to skip:', act().nextTrack())}
          >
            <SkipForward size={18} fill="currentColor" />
          </button>
        </div>
        <div className="flex items-center gap-1">
          <button
            type="button"
            title={isEqEnabled ? 'Equalizer: Enabled' : 'Equalizer: Disabled'}
            className={`rounded-lg p-2 transition-colors ${isEqOpen ? OPEN_PANEL : isEqEnabled ? 'text-primary hover:bg-foreground/5' : IDLE}`}
            onClick={() => act().setEqOpen(!act().isEqOpen)}
          >
            <EqualizerIcon size={18} />
          </button>
          <button
            type="button"
            title="Playlist"
            className={`rounded-lg p-2 transition-colors ${isPlaylistOpen ? OPEN_PANEL : IDLE}`}
            onClick={() => act().setPlaylistOpen(!act().isPlaylistOpen)}
          >
            <ListMusic size={18} />
          </button>
        </div>
      </div>

      <PositionBar />

      <div className="flex items-center gap-4">
        <VolumeGroup />
        <div className="flex items-center gap-3">
          <button
            type="button"
            title={isShuffle ? 'Shuffle: On' : 'Shuffle: Off'}
            className={`transition-colors ${isShuffle ? 'text-primary' : DIM}`}
            onClick={() => act().setShuffle(!act().isShuffle)}
          >
            <Shuffle size={14} />
          </button>
          <button
            type="button"
            title={`Repeat: ${repeatMode}`}
            className={`transition-colors ${repeatMode === 'off' ? DIM : 'text-primary'}`}
            onClick={() => act().setRepeatMode(NEXT_REPEAT[act().repeatMode] ?? 'off')}
          >
            {repeatMode === 'one' ? <Repeat1 size={14} /> : <Repeat size={14} />}
          </button>
        </div>
      </div>
    </div>
  );
}

/** The clock and the seek track: the one part of the bar that follows the playing position. */
function PositionBar() {
  const duration = useInterfaceStore((s) => s.currentTrack?.duration);
  const seek = useSeekBar();
  return (
    <div className="position-bar text-[10px]">
      <div className="flex justify-between font-bold text-foreground/40 tabular-nums">
        <span>{formatClock(seek.value)}</span>
        <span>{formatClock(duration)}</span>
      </div>
      <div className="mt-1">
        <SeekTrack seek={seek} />
      </div>
    </div>
  );
}
