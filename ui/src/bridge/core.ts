// The page's one door to the native side. Every view goes through these functions; nothing
// else in the page touches window.webkit or window.__calyphon.

import { logged } from './logged';

export type Json = null | boolean | number | string | Json[] | { [key: string]: Json };

/** What a listener receives: the event's name and its JSON payload. */
export interface BridgeEvent<T = unknown> {
  event: string;
  payload: T;
}

export type EventCallback<T = unknown> = (event: BridgeEvent<T>) => void;
export type UnlistenFn = () => void;

type Envelope = { ok: unknown } | { err: unknown };

interface MessageHandler {
  postMessage(message: { cmd: string; args: Record<string, unknown> }): Promise<unknown>;
}

/** The table the shell's document-start script installs in every window. */
export interface CalyphonGlobal {
  label: string;
  listeners: Map<string, Set<EventCallback>>;
  deliver(name: string, payload: unknown): void;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { calyphon?: MessageHandler } };
    __calyphon?: CalyphonGlobal;
  }
}

function handler(): MessageHandler {
  const h = window.webkit?.messageHandlers?.calyphon;
  if (!h) throw new Error('the native bridge is not available in this page');
  return h;
}

// The shell's script defines the table before the page runs; a page opened anywhere else
// (a test, a plain browser) gets an equivalent local one so listeners still work.
function global(): CalyphonGlobal {
  if (!window.__calyphon) {
    const listeners = new Map<string, Set<EventCallback>>();
    window.__calyphon = {
      label: 'main',
      listeners,
      deliver(name, payload) {
        for (const fn of [...(listeners.get(name) ?? [])]) fn({ event: name, payload });
      },
    };
  }
  return window.__calyphon;
}

/** This window's label ("main", "settings", "tag_editor"), as the shell told it. */
export function windowLabel(): string {
  return global().label;
}

function isEnvelope(value: unknown): value is Envelope {
  return typeof value === 'object' && value !== null && ('ok' in value || 'err' in value);
}

/**
 * Calls a program command or a shell service ("plugin:<service>|<command>"). Resolves with the
 * answer's value; rejects with the failure text exactly as the native side gave it.
 */
export async function invoke<T = unknown>(cmd: string, args: Record<string, unknown> = {}): Promise<T> {
  const reply = await handler().postMessage({ cmd, args });
  const envelope = typeof reply === 'string' ? parseEnvelope(reply) : reply;
  if (!isEnvelope(envelope)) throw new Error(`malformed answer to ${cmd}`);
  if ('err' in envelope) throw envelope.err;
  return envelope.ok as T;
}

// WebKit may hand the reply over as a JSON text rather than a value.
function parseEnvelope(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

/**
 * Adds `fn` for the event `name` in this window. The returned function removes it again and
 * tells the shell when this window no longer listens to that name.
 */
export async function listen<T = unknown>(name: string, fn: EventCallback<T>): Promise<UnlistenFn> {
  const table = global().listeners;
  let set = table.get(name);
  if (!set) {
    set = new Set();
    table.set(name, set);
  }
  const callback = fn as EventCallback;
  set.add(callback);
  let removed = false;
  const unlisten = () => {
    if (removed) return;
    removed = true;
    const current = table.get(name);
    if (!current) return;
    current.delete(callback);
    if (current.size === 0) {
      table.delete(name);
      invoke('plugin:event|unlisten', { event: name }).catch(() => {});
    }
  };
  // Telling the shell lets the native side wait for a ready page, and the engine's periodic
  // reports reach only pages that listen to them; a failure here leaves the listener in place.
  await logged(`Failed to announce event listener ${name}:`, invoke('plugin:event|listen', { event: name }));
  return unlisten;
}

/** Sends an event to every window, this one included. */
export function emit(name: string, payload: unknown = null): Promise<void> {
  return invoke<void>('plugin:event|emit', { event: name, payload });
}

/**
 * Sends an event to every window but this one: for a change this window has already made, whose
 * payload (a whole playlist) would cost it as much again to take back.
 */
export function emitToOthers(name: string, payload: unknown = null): Promise<void> {
  return invoke<void>('plugin:event|emit', { event: name, payload, others: true });
}

/** Sends an event to the window with the label `target` only. */
export function emitTo(target: string, name: string, payload: unknown = null): Promise<void> {
  return invoke<void>('plugin:event|emit_to', { target, event: name, payload });
}
