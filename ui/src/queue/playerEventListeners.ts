// The main window's answers to the engine, the media keys and shortcuts, the context menus and
// tag saving. Only the main window registers them; the others learn the results by sync.
import { invoke, listen, logged, type UnlistenFn } from '../bridge';
import type { InterfaceStore } from '../app/interfaceStore';
import type { PlaybackStatus } from './queueActions';

interface StoreApi {
  getState: () => InterfaceStore;
  setState: (partial: Partial<InterfaceStore>) => void;
}

const volumeToast = (store: StoreApi, volume: number) =>
  store.getState().showToast(`Volume: ${Math.round(volume * 100)}%`, 'volume');

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

const NEXT_REPEAT = { off: 'all', all: 'one', one: 'off' } as const;

/** Every event the player answers, with its answer. */
export function playerEventHandlers(store: StoreApi): Record<string, (payload: unknown) => unknown> {
  const s = () => store.getState();
  const entryAt = (payload: unknown) => (typeof payload === 'number' ? s().playlist[payload] : undefined);
  return {
    'track-ending-soon': () => s().handleTrackEndingSoon(),
    'track-finished': () => s().handleTrackFinished(),
    'time-update': (seconds) => s().setCurrentTime(seconds as number),
    'playback-status': (payload) => {
      const status = payload as PlaybackStatus;
      const playing = !status.is_paused && !status.is_empty;
      if (playing !== s().isPlaying) store.setState({ isPlaying: playing });
    },
    'system-play': () => s().setPlaying(true),
    'system-pause': () => s().setPlaying(false),
    'system-toggle': () => s().setPlaying(!s().isPlaying),
    'system-next': () => s().nextTrack(),
    'system-prev': () => s().prevTrack(),
    'system-next-eq': () => s().nextEqPreset(),
    'system-prev-eq': () => s().prevEqPreset(),
    'system-volume': async (volume) => {
      if (await s().setVolume(volume as number)) volumeToast(store, volume as number);
    },
    'system-volume-relative': async (step) => {
      const volume = clamp(s().volume + (step as number), 0, 1);
      if (await s().setVolume(volume)) volumeToast(store, volume);
    },
    'system-seek-relative': (step) => {
      const duration = s().currentTrack?.duration;
      if (!duration) return;
      return s().seekTo(clamp(s().currentTime + (step as number), 0, duration));
    },
    'system-shuffle-toggle': () => {
      const on = !s().isShuffle;
      s().setShuffle(on);
      s().showToast(on ? 'Shuffle Enabled' : 'Shuffle Disabled', 'shuffle');
    },
    'system-repeat-toggle': () => {
      const mode = NEXT_REPEAT[s().repeatMode] ?? 'off';
      s().setRepeatMode(mode);
      s().showToast(`Repeat: ${mode.toUpperCase()}`, mode === 'one' ? 'repeat1' : 'repeat');
    },
    'system-eq-toggle': async (flag) => {
      const on = Boolean(flag);
      await s().setEqEnabled(on);
      s().showToast(on ? 'EQ Enabled' : 'EQ Disabled', 'eq');
    },
    'system-always-on-top': async (flag) => {
      const on = Boolean(flag);
      await s().setAlwaysOnTop(on);
      s().showToast(on ? 'Always on Top: ON' : 'Always on Top: OFF');
    },
    'track-action-play': async (index) => {
      if (!entryAt(index)) return;
      await s().setCurrentTrack(index as number);
      await s().setPlaying(true);
    },
    'track-action-play-next': (index) => s().playNext(index as number),
    'track-action-remove': (index) => s().removeTrack(index as number),
    'track-action-reveal': async (index) => {
      const entry = entryAt(index);
      if (!entry) return;
      await logged('Failed to reveal file:', invoke('reveal_in_file_manager', { path: entry.path }));
    },
    'playlist-action-clear': () => s().clearPlaylist(),
    'metadata-updated': (track) => s().updateTrackMetadata(track as never),
  };
}

/** Registers every handler; the returned function removes them all again. */
export async function registerPlayerEventListeners(store: StoreApi): Promise<UnlistenFn> {
  const handlers = playerEventHandlers(store);
  const unlisteners = await Promise.all(
    Object.entries(handlers).map(([name, handle]) =>
      listen(name, ({ payload }) => {
        Promise.resolve(handle(payload)).catch((error) => console.error(`Failed to handle ${name}:`, error));
      }),
    ),
  );
  return () => unlisteners.forEach((unlisten) => unlisten());
}
