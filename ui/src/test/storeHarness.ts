// Builds a store against the fake bridge and an in-memory record, for the store and queue tests.
import { installFakeBridge, type FakeBridge } from '../bridge/fake';
import { createInterfaceStore } from '../app/createInterfaceStore';
import type { RecordStorage } from '../store/persistence';
import type { PlaylistEntry, Track } from '../store/types';
import type { WindowKind } from '../store/windowKind';

export interface Harness {
  bridge: FakeBridge;
  store: ReturnType<typeof createInterfaceStore>;
  storage: RecordStorage & { text: string | null; writes: number };
  /** The "sync-settings" payloads sent, in order. */
  syncs(): Record<string, unknown>[];
  /** Engine commands sent, without the event plumbing. */
  commands(): { cmd: string; args: Record<string, unknown> }[];
}

export function memoryStorage(text: string | null = null) {
  const storage = {
    text,
    writes: 0,
    read: () => storage.text,
    write(next: string) {
      storage.text = next;
      storage.writes++;
    },
  };
  return storage;
}

export interface HarnessOptions {
  stored?: string | null;
  random?: () => number;
  label?: string;
  kind?: WindowKind;
  /** A record shared with another harness's store, as the windows of the program share theirs. */
  storage?: ReturnType<typeof memoryStorage>;
}

export function makeHarness(options: HarnessOptions = {}): Harness {
  const bridge = installFakeBridge({ label: options.label });
  const storage = options.storage ?? memoryStorage(options.stored ?? null);
  let clock = 1_000;
  let ids = 0;
  const store = createInterfaceStore({
    storage,
    kind: options.kind,
    now: () => clock++,
    random: options.random ?? (() => 0),
    newId: () => `id-${++ids}`,
  });
  return {
    bridge,
    store,
    storage,
    syncs: () =>
      bridge
        .callsOf('plugin:event|emit')
        .filter((a) => a.event === 'sync-settings')
        .map((a) => a.payload as Record<string, unknown>),
    commands: () => bridge.calls.filter((c) => !c.cmd.startsWith('plugin:event|')),
  };
}

export const track = (name: string, extra: Partial<Track> = {}): Track => ({
  path: `/music/${name}.mp3`,
  name,
  artist: null,
  album: null,
  duration: 200,
  cover: null,
  lyrics: null,
  startTime: null,
  endTime: null,
  ...extra,
});

export const entries = (...names: string[]): PlaylistEntry[] => names.map((n, i) => ({ ...track(n), id: `e${i}` }));
