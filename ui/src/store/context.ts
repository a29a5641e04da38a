// What every slice of actions is built from: the store's own set/get and the few outside sources
// (clock, randomness, ids) that tests replace. A slice names the part of the store it reads and
// writes as `S`; the composed store hands it the whole.
export interface StoreDeps {
  /** Milliseconds, for request ids. */
  now: () => number;
  /** In [0, 1), for shuffle. */
  random: () => number;
  newId: () => string;
}

export interface ActionContext<S> extends StoreDeps {
  set: (partial: Partial<S>) => void;
  get: () => S;
}
