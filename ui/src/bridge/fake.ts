// A stand-in for the native side in tests: records every call the page makes, answers from a
// script of per-command replies, and delivers events through the same table the shell uses.

import type { CalyphonGlobal, EventCallback } from './core';

export interface RecordedCall {
  cmd: string;
  args: Record<string, unknown>;
}

/** A reply: a value to answer `{ok}` with, or a function computing the envelope's content. */
export type Reply = unknown | ((args: Record<string, unknown>) => unknown | Promise<unknown>);

export class BridgeError {
  constructor(readonly reason: string) {}
}

export interface FakeBridge {
  calls: RecordedCall[];
  /** Calls of one command, in order. */
  callsOf(cmd: string): Record<string, unknown>[];
  /** Answers `cmd` with `reply` from now on; a `BridgeError` (or a function throwing one) answers `{err}`. */
  answer(cmd: string, reply: Reply): void;
  /** Holds the next answers to `cmd` until `release` is called for them, in any order. */
  hold(cmd: string): { release(index: number, value?: unknown): void; count(): number };
  /** Delivers an event to this window as the shell does. */
  deliver(name: string, payload?: unknown): void;
  /** Names this window has listeners for. */
  listening(): string[];
  clear(): void;
  uninstall(): void;
}

const SHELL_DEFAULTS: Record<string, unknown> = {
  'plugin:event|listen': null,
  'plugin:event|unlisten': null,
  'plugin:event|emit': null,
  'plugin:event|emit_to': null,
};

/**
 * Installs the fake in `window`. Commands without a scripted reply answer `{ok: null}`.
 * `emit` is looped back to this window, as the shell broadcasts to the sender too, unless it asks
 * for the other windows only.
 */
export function installFakeBridge(options: { label?: string } = {}): FakeBridge {
  const calls: RecordedCall[] = [];
  const replies = new Map<string, Reply>(Object.entries(SHELL_DEFAULTS));
  const held = new Map<string, { resolve: (v: unknown) => void; args: Record<string, unknown> }[]>();
  const listeners = new Map<string, Set<EventCallback>>();
  const table: CalyphonGlobal = {
    label: options.label ?? 'main',
    listeners,
    deliver(name, payload) {
      for (const fn of [...(listeners.get(name) ?? [])]) fn({ event: name, payload });
    },
  };

  async function envelopeFor(cmd: string, args: Record<string, unknown>): Promise<unknown> {
    const queue = held.get(cmd);
    if (queue) {
      return new Promise((resolve) => queue.push({ resolve, args }));
    }
    const reply = replies.get(cmd);
    try {
      const value = typeof reply === 'function' ? await (reply as (a: typeof args) => unknown)(args) : reply;
      if (value instanceof BridgeError) return { err: value.reason };
      return { ok: value ?? null };
    } catch (error) {
      if (error instanceof BridgeError) return { err: error.reason };
      throw error;
    }
  }

  window.__calyphon = table;
  window.webkit = {
    messageHandlers: {
      calyphon: {
        async postMessage({ cmd, args }) {
          // A copy, so later changes by the page do not rewrite what was recorded.
          const recorded = JSON.parse(JSON.stringify(args ?? {}));
          calls.push({ cmd, args: recorded });
          const envelope = await envelopeFor(cmd, recorded);
          if (cmd === 'plugin:event|emit' && recorded.others !== true)
            table.deliver(String(recorded.event), recorded.payload ?? null);
          return envelope;
        },
      },
    },
  };

  return {
    calls,
    callsOf: (cmd) => calls.filter((c) => c.cmd === cmd).map((c) => c.args),
    answer: (cmd, reply) => void replies.set(cmd, reply),
    hold(cmd) {
      const queue: { resolve: (v: unknown) => void; args: Record<string, unknown> }[] = [];
      held.set(cmd, queue);
      return {
        release(index, value = null) {
          const entry = queue[index];
          if (!entry) throw new Error(`no held call ${index} of ${cmd}`);
          entry.resolve(value instanceof BridgeError ? { err: value.reason } : { ok: value });
        },
        count: () => queue.length,
      };
    },
    deliver: (name, payload = null) => table.deliver(name, payload),
    listening: () => [...listeners.keys()],
    clear: () => void calls.splice(0),
    uninstall() {
      delete window.webkit;
      delete window.__calyphon;
    },
  };
}

/** Lets every pending promise chain run (answers of the fake resolve in microtasks). */
export async function settle(rounds = 20): Promise<void> {
  for (let i = 0; i < rounds; i++) await Promise.resolve();
}
