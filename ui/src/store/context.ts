// What every group of actions is built from: the store's own set/get and the few outside
// sources (clock, randomness, ids) that tests replace.
import type { InterfaceStore } from './types';

export interface StoreDeps {
  /** Milliseconds, for request ids. */
  now: () => number;
  /** In [0, 1), for shuffle. */
  random: () => number;
  newId: () => string;
}

export interface ActionContext extends StoreDeps {
  set: (partial: Partial<InterfaceStore>) => void;
  get: () => InterfaceStore;
}
