// The playback queue: the page decides what plays and tells the engine.
import { FAILED, invoke, logged, windowOf } from '../bridge';
import type { ActionContext } from '../store/context';
import { sendSync, syncedSetter } from '../store/sync';
import type { InterfaceState, PlaylistEntry, RepeatMode, Track } from '../store/types';
import {
  endingSoonCandidate,
  finishedTarget,
  followPrequeued,
  indexOfId,
  indexOfPath,
  mergeTrack,
  moveAfterCurrent,
  nextIndex,
  previousIndex,
  removeEntry,
  trackArgs,
  withSavedTags,
} from './decisions';

/** The engine's status record; the page reads only these two keys. */
export interface PlaybackStatus {
  is_paused: boolean;
  is_empty: boolean;
  [key: string]: unknown;
}

export interface QueueActions {
  setPlaylist(tracks: Track[], selectPath?: string): Promise<void>;
  setCurrentTrack(index: number, fromHistory?: boolean): Promise<void>;
  setPlaying(play: boolean): Promise<void>;
  /** Answers whether the engine took the volume; a refused one changes nothing. */
  setVolume(volume: number): Promise<boolean>;
  seekTo(seconds: number): Promise<void>;
  /** The position the engine reports; kept in this window only. */
  setCurrentTime(seconds: number): void;
  nextTrack(): Promise<void>;
  prevTrack(): Promise<void>;
  setRepeatMode(repeatMode: RepeatMode): void;
  setShuffle(isShuffle: boolean): void;
  syncWithBackend(): Promise<void>;
  removeTrack(index: number): Promise<void>;
  playNext(index: number): void;
  reorderPlaylist(entries: PlaylistEntry[]): void;
  appendPlaylist(tracks: Track[]): void;
  clearPlaylist(): void;
  updateTrackMetadata(track: Track): void;
  // The engine's two end-of-track events, answered in the main window.
  handleTrackEndingSoon(): Promise<void>;
  handleTrackFinished(): Promise<void>;
}

const syncSystemControls = (track: PlaylistEntry, isPlaying: boolean) =>
  logged('Failed to sync system controls:', invoke('sync_system_controls', { track, isPlaying }));

/** The entry with the library's fresh record merged in (see mergeTrack). */
const fetchTrack = async (entry: PlaylistEntry) =>
  mergeTrack(entry, await invoke<Track>('get_track_metadata', { path: entry.path }));

/** As fetchTrack; when the library cannot answer, the entry as it is. */
const fetchMerged = async (entry: PlaylistEntry) => {
  const track = await logged('Failed to fetch track metadata:', fetchTrack(entry));
  return track === FAILED ? entry : track;
};

export function queueActions({ set, get, now, random, newId }: ActionContext<InterfaceState>): QueueActions {
  /**
   * A new request id, stored as the latest. Ids are the clock in milliseconds, but two requests
   * within one millisecond must still tell apart, so an id is always above the last one.
   */
  const takeRequestId = () => {
    const id = Math.max(now(), get().lastRequestId + 1);
    set({ lastRequestId: id });
    return id;
  };
  const isCurrent = (requestId: number) => get().lastRequestId === requestId;
  const withIds = (tracks: Track[]): PlaylistEntry[] => tracks.map((t) => ({ ...t, id: newId() }));

  /**
   * Play and preload empty the engine's queue, so whatever was handed over for gapless
   * continuation is gone: forget it, or a later "track-finished" would move to that entry.
   */
  const loadIntoEngine = (command: 'play_track' | 'preload_track', track: Track) => {
    set({ prequeuedIndex: null });
    endingSoonHeld = false;
    engineLoads += 1;
    return invoke(command, trackArgs(track));
  };

  /**
   * While an entry is being handed to the engine, or is handed and its hand-over ("track-finished"
   * of the track before it) has not come yet, a "track-ending-soon" can only be the handed entry's
   * own: a track shorter than the warning is near its end at its first sample. Prequeueing then
   * would queue the handed entry a second time; the warning is held and answered once the
   * hand-over has made that entry current.
   */
  let endingSoonHeld = false;
  /** Play and preload calls so far: a prequeue answered after one of them was emptied by it. */
  let engineLoads = 0;
  /** The load a prequeue under way was asked for, null when none is under way. */
  let prequeueingFor: number | null = null;

  const actions: QueueActions = {
    async setPlaylist(tracks, selectPath) {
      if (tracks.length === 0) return;
      const requestId = takeRequestId();
      const playlist = withIds(tracks);
      const currentIndex = indexOfPath(playlist, selectPath);
      const entry = playlist[currentIndex];
      set({ playlist, currentIndex, currentTrack: entry, playbackHistory: [], isPlaying: true, currentTime: 0 });
      sendSync({ currentTrack: entry, currentIndex, playlist });
      if ((await logged('Failed to play track:', () => loadIntoEngine('play_track', entry))) === FAILED) return;
      if (isCurrent(requestId)) await syncSystemControls(entry, true);
    },

    async setCurrentTrack(index, fromHistory = false) {
      const requestId = takeRequestId();
      const { playlist, currentIndex: oldIndex, playbackHistory } = get();
      const entry = playlist[index];
      if (!entry) return;
      if (index !== oldIndex) {
        set({ currentIndex: index });
        sendSync({ currentIndex: index });
      }
      if (!fromHistory && oldIndex !== -1 && oldIndex !== index)
        set({ playbackHistory: [...playbackHistory, oldIndex] });

      const track = await fetchMerged(entry);
      if (!isCurrent(requestId)) return;
      set({ currentTrack: track, currentIndex: index, currentTime: 0 });
      sendSync({ currentTrack: track, currentIndex: index });

      const playing = get().isPlaying;
      const command = playing ? 'play_track' : 'preload_track';
      if ((await logged('Failed to load track:', () => loadIntoEngine(command, entry))) === FAILED) return;
      if (isCurrent(requestId)) await syncSystemControls(track, playing);
    },

    async setPlaying(play) {
      if (get().isPlaying === play) return;
      set({ isPlaying: play });
      if ((await logged('Failed to set playback state:', invoke('set_playback_state', { play }))) === FAILED) return;
      const track = get().currentTrack;
      if (track) await syncSystemControls(track, play);
    },

    async setVolume(volume) {
      if ((await logged('Failed to set volume:', invoke('set_volume', { volume }))) === FAILED) return false;
      set({ volume });
      sendSync({ volume });
      return true;
    },

    async seekTo(seconds) {
      if (!get().currentTrack) return;
      if ((await logged('Failed to seek:', invoke('seek_track', { seconds }))) === FAILED) return;
      set({ currentTime: seconds });
    },

    setCurrentTime: (currentTime) => set({ currentTime }),

    async nextTrack() {
      const { playlist, currentIndex, isShuffle } = get();
      if (playlist.length === 0) return;
      await actions.setCurrentTrack(nextIndex(currentIndex, playlist.length, isShuffle, random));
    },

    async prevTrack() {
      const { playlist, currentIndex, isShuffle, playbackHistory } = get();
      if (playlist.length === 0) return;
      if (isShuffle && playbackHistory.length > 0) {
        const back = playbackHistory[playbackHistory.length - 1];
        set({ playbackHistory: playbackHistory.slice(0, -1) });
        await actions.setCurrentTrack(back, true);
        return;
      }
      await actions.setCurrentTrack(previousIndex(currentIndex, playlist.length), true);
    },

    setRepeatMode: syncedSetter(set, 'repeatMode'),
    setShuffle: syncedSetter(set, 'isShuffle'),

    async syncWithBackend() {
      const { volume, isAlwaysOnTop, eqGains, isEqEnabled, preampGain } = get();
      // When the settings cannot all be pushed, the stored track is still worth restoring.
      await logged('Failed to push settings on startup:', async () => {
        await invoke('set_volume', { volume });
        windowOf('main')
          .setAlwaysOnTop(isAlwaysOnTop)
          .catch(() => {});
        for (let index = 0; index < eqGains.length; index++) await invoke('update_eq', { index, gain: eqGains[index] });
        await invoke('toggle_eq', { enabled: isEqEnabled });
        await invoke('set_preamp', { gain: preampGain });
      });

      const stored = get().currentTrack;
      if (!stored) return;
      await logged('Failed to preload track on startup:', async () => {
        const status = await invoke<PlaybackStatus>('get_playback_status');
        if (!status.is_empty) return;
        const track = await fetchTrack(stored);
        set({ currentTrack: track });
        await loadIntoEngine('preload_track', track);
      });
    },

    async removeTrack(index) {
      const { playlist, currentIndex, prequeuedIndex } = get();
      if (playlist.length === 0) return;
      const outcome = removeEntry(playlist, currentIndex, index);
      if (!outcome) return;
      const prequeued = followPrequeued(playlist, outcome.playlist, prequeuedIndex);
      if (outcome.kind === 'emptied') {
        set({ playlist: [], currentIndex: -1, currentTrack: null, isPlaying: false, prequeuedIndex: null });
        sendSync({ playlist: [], currentIndex: -1, currentTrack: null });
        await logged('Failed to set playback state:', invoke('set_playback_state', { play: false }));
        return;
      }
      if (outcome.kind === 'current') {
        set({ playlist: outcome.playlist, prequeuedIndex: prequeued });
        sendSync({ playlist: outcome.playlist });
        await actions.setCurrentTrack(outcome.currentIndex);
        return;
      }
      set({ playlist: outcome.playlist, currentIndex: outcome.currentIndex, prequeuedIndex: prequeued });
      sendSync({ playlist: outcome.playlist, currentIndex: outcome.currentIndex });
    },

    playNext(index) {
      const { playlist, currentIndex, prequeuedIndex } = get();
      const moved = moveAfterCurrent(playlist, currentIndex, index);
      if (!moved) return;
      set({ ...moved, prequeuedIndex: followPrequeued(playlist, moved.playlist, prequeuedIndex) });
      sendSync({ playlist: moved.playlist, currentIndex: moved.currentIndex });
    },

    reorderPlaylist(entries) {
      const { playlist, currentIndex, prequeuedIndex } = get();
      const next = indexOfId(entries, playlist[currentIndex]?.id);
      set({
        playlist: entries,
        currentIndex: next,
        prequeuedIndex: followPrequeued(playlist, entries, prequeuedIndex),
      });
      sendSync({ playlist: entries, currentIndex: next });
    },

    appendPlaylist(tracks) {
      const playlist = [...get().playlist, ...withIds(tracks)];
      set({ playlist });
      sendSync({ playlist });
    },

    clearPlaylist() {
      set({
        playlist: [],
        currentIndex: -1,
        currentTrack: null,
        isPlaying: false,
        currentTime: 0,
        playbackHistory: [],
        prequeuedIndex: null,
      });
      sendSync({ playlist: [], currentIndex: -1, currentTrack: null });
      void logged('Failed to set playback state:', invoke('set_playback_state', { play: false }));
    },

    updateTrackMetadata(record) {
      const { playlist, currentTrack, isPlaying } = get();
      const updated = playlist.map((e) => (e.path === record.path ? withSavedTags(e, record) : e));
      const current =
        currentTrack && currentTrack.path === record.path ? withSavedTags(currentTrack, record) : currentTrack;
      set({ playlist: updated, currentTrack: current });
      sendSync({ playlist: updated, currentTrack: current });
      if (current && current !== currentTrack) void syncSystemControls(current, isPlaying);
    },

    async handleTrackEndingSoon() {
      const { playlist, currentIndex, repeatMode, isShuffle, prequeuedIndex } = get();
      if (prequeueingFor === engineLoads || prequeuedIndex !== null) {
        endingSoonHeld = true;
        return;
      }
      if (playlist.length === 0) return;
      const candidate = endingSoonCandidate(currentIndex, playlist.length, repeatMode, isShuffle, random);
      if (candidate === null) return;
      const loads = engineLoads;
      prequeueingFor = loads;
      await logged('Failed to prequeue next track:', async () => {
        const entry = playlist[candidate];
        if (!entry) throw new Error(`no playlist entry at ${candidate}`);
        await invoke('prequeue_next_track', trackArgs(entry));
        // A play or preload meanwhile emptied the engine's queue, the prequeued entry with it.
        if (loads === engineLoads) set({ prequeuedIndex: candidate });
      });
      if (prequeueingFor === loads) prequeueingFor = null;
    },

    async handleTrackFinished() {
      const { playlist, currentIndex, repeatMode, isPlaying, prequeuedIndex, playbackHistory } = get();
      if (!isPlaying && prequeuedIndex === null && playlist.length > 0) return;
      const target = finishedTarget(prequeuedIndex, currentIndex, repeatMode);
      set({ prequeuedIndex: null });
      const entry = playlist[target];
      if (!entry) {
        await actions.setPlaying(false);
        if (get().playlist.length > 0) await actions.setCurrentTrack(0);
        return;
      }
      // The engine has already moved on by itself; the page follows without a command.
      const requestId = get().lastRequestId;
      set({
        playbackHistory: [...playbackHistory, currentIndex],
        currentTrack: entry,
        currentIndex: target,
        currentTime: 0,
        isPlaying: true,
      });
      sendSync({ currentTrack: entry, currentIndex: target });
      if (endingSoonHeld) {
        endingSoonHeld = false;
        void actions.handleTrackEndingSoon();
      }
      const track = await fetchMerged(entry);
      // A switch the user made meanwhile owns the current track now.
      if (requestId !== get().lastRequestId) return;
      if (track !== entry) {
        set({ currentTrack: track });
        sendSync({ currentTrack: track });
      }
      await syncSystemControls(track, true);
    },
  };
  return actions;
}
