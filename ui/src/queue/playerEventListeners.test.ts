import { afterEach, describe, expect, it, vi } from 'vitest';
import { BridgeError, settle } from '../bridge/fake';
import { entries, makeHarness, type Harness } from '../test/storeHarness';
import type { InterfaceStore } from '../app/interfaceStore';
import { registerPlayerEventListeners } from './playerEventListeners';

let h: Harness;
let off: () => void;
afterEach(() => {
  off?.();
  h?.bridge.uninstall();
});

async function listening(initial: Partial<InterfaceStore> = {}) {
  h = makeHarness();
  const playlist = entries('a', 'b', 'c');
  h.store.setState({
    playlist,
    currentIndex: 1,
    currentTrack: { ...playlist[1], duration: 100 },
    currentTime: 50,
    ...initial,
  });
  off = await registerPlayerEventListeners(h.store);
  h.bridge.clear();
}

const state = () => h.store.getState();

describe('PlayerEventListeners', () => {
  it('listen to every event of the player', async () => {
    await listening();
    expect(h.bridge.listening().sort()).toEqual(
      [
        'track-ending-soon',
        'track-finished',
        'time-update',
        'playback-status',
        'system-play',
        'system-pause',
        'system-toggle',
        'system-next',
        'system-prev',
        'system-next-eq',
        'system-prev-eq',
        'system-volume',
        'system-volume-relative',
        'system-seek-relative',
        'system-shuffle-toggle',
        'system-repeat-toggle',
        'system-eq-toggle',
        'system-always-on-top',
        'track-action-play',
        'track-action-play-next',
        'track-action-remove',
        'track-action-reveal',
        'playlist-action-clear',
        'metadata-updated',
      ].sort(),
    );
    off();
    expect(h.bridge.listening()).toEqual([]);
  });

  it.each([
    [
      'system-volume-relative +0.05 at volume 1 keeps 1',
      { volume: 1 },
      'system-volume-relative',
      0.05,
      [['set_volume', { volume: 1 }]],
      { message: 'Volume: 100%', iconType: 'volume' },
    ],
    [
      'system-volume',
      {},
      'system-volume',
      0.333,
      [['set_volume', { volume: 0.333 }]],
      { message: 'Volume: 33%', iconType: 'volume' },
    ],
    [
      'system-seek-relative +5 near the end seeks to the end',
      { currentTime: 97 },
      'system-seek-relative',
      5,
      [['seek_track', { seconds: 100 }]],
      null,
    ],
    [
      'system-seek-relative -10 near the start seeks to 0',
      { currentTime: 3 },
      'system-seek-relative',
      -10,
      [['seek_track', { seconds: 0 }]],
      null,
    ],
    [
      'system-seek-relative without a duration does nothing',
      { currentTrack: { ...entries('a')[0], duration: 0 } },
      'system-seek-relative',
      5,
      [],
      null,
    ],
    [
      'system-repeat-toggle from all',
      { repeatMode: 'all' },
      'system-repeat-toggle',
      null,
      [],
      { message: 'Repeat: ONE', iconType: 'repeat1' },
    ],
    [
      'system-repeat-toggle from one',
      { repeatMode: 'one' },
      'system-repeat-toggle',
      null,
      [],
      { message: 'Repeat: OFF', iconType: 'repeat' },
    ],
    [
      'system-shuffle-toggle',
      {},
      'system-shuffle-toggle',
      null,
      [],
      { message: 'Shuffle Enabled', iconType: 'shuffle' },
    ],
    [
      'system-eq-toggle',
      {},
      'system-eq-toggle',
      false,
      [['toggle_eq', { enabled: false }]],
      { message: 'EQ Disabled', iconType: 'eq' },
    ],
    [
      'system-always-on-top',
      {},
      'system-always-on-top',
      true,
      [['plugin:window|set_always_on_top', { label: 'main', value: true }]],
      { message: 'Always on Top: ON' },
    ],
    [
      'system-pause while playing',
      { isPlaying: true },
      'system-pause',
      null,
      [
        ['set_playback_state', { play: false }],
        ['sync_system_controls', expect.anything()],
      ],
      null,
    ],
    [
      'system-toggle while paused',
      {},
      'system-toggle',
      null,
      [
        ['set_playback_state', { play: true }],
        ['sync_system_controls', expect.anything()],
      ],
      null,
    ],
    ['track-action-reveal', {}, 'track-action-reveal', 2, [['reveal_in_file_manager', { path: '/music/c.mp3' }]], null],
    ['track-action-reveal of no entry', {}, 'track-action-reveal', 9, [], null],
    ['track-action-play of no entry', {}, 'track-action-play', 9, [], null],
  ] as const)('%s', async (_name, initial, event, payload, commands, toast) => {
    await listening(initial as Partial<InterfaceStore>);
    h.bridge.deliver(event, payload);
    await settle();
    expect(h.commands().map((c) => [c.cmd, c.args])).toEqual(commands);
    expect(state().toast).toEqual(toast);
  });

  it.each([
    ['system-volume', 0.3],
    ['system-volume-relative', -0.4],
  ])('a refused "set_volume" on %s keeps the volume and shows no toast', async (event, payload) => {
    await listening();
    vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer('set_volume', new BridgeError('no output device'));
    h.bridge.deliver(event, payload);
    await settle();
    expect([state().volume, state().toast]).toEqual([0.7, null]);
  });

  it('"playback-status" corrects isPlaying without a command; "time-update" moves the position', async () => {
    await listening({ isPlaying: true });
    h.bridge.deliver('playback-status', { is_paused: false, is_empty: true });
    h.bridge.deliver('time-update', 12.5);
    expect([state().isPlaying, state().currentTime]).toEqual([false, 12.5]);
    expect(h.bridge.calls).toEqual([]);
  });

  it('"track-action-play" switches, then plays', async () => {
    await listening();
    h.bridge.answer('get_track_metadata', entries('a')[0]);
    h.bridge.deliver('track-action-play', 0);
    await settle(60);
    expect(h.commands().map((c) => c.cmd)).toEqual([
      'get_track_metadata',
      'preload_track',
      'sync_system_controls',
      'set_playback_state',
      'sync_system_controls',
    ]);
    expect([state().currentIndex, state().isPlaying]).toEqual([0, true]);
  });

  it.each([
    ['after the prequeue was answered', true],
    ['while the prequeue is still under way', false],
  ])(
    'a "track-ending-soon" of the prequeued track ahead of the hand-over, %s, waits for it: nothing plays twice',
    async (_when, answered) => {
      await listening({ currentIndex: 0, isPlaying: true });
      h.bridge.answer('get_track_metadata', entries('b')[0]);
      const prequeued = () => h.bridge.callsOf('prequeue_next_track').map((a) => a.path);
      h.bridge.deliver('track-ending-soon');
      if (answered) await settle();
      // The next chain is near its end from its first sample and its news overtakes the hand-over.
      h.bridge.deliver('track-ending-soon');
      await settle();
      expect(prequeued()).toEqual(['/music/b.mp3']);
      h.bridge.deliver('track-finished');
      await settle();
      expect(state().currentIndex).toBe(1);
      expect(prequeued()).toEqual(['/music/b.mp3', '/music/c.mp3']);
      expect(state().prequeuedIndex).toBe(2);
    },
  );

  it('a failing reveal is logged with its text', async () => {
    await listening();
    const log = vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer('reveal_in_file_manager', new BridgeError('Path does not exist'));
    h.bridge.deliver('track-action-reveal', 0);
    await settle();
    expect(log).toHaveBeenCalledWith('Failed to reveal file:', 'Path does not exist');
  });
});
