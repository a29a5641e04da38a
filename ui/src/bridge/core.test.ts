import { afterEach, describe, expect, it, vi } from 'vitest';
import { emit, emitTo, invoke, listen, windowLabel } from './core';
import { BridgeError, installFakeBridge, type FakeBridge } from './fake';

let bridge: FakeBridge;
afterEach(() => bridge?.uninstall());

describe('invoke', () => {
  it('posts {cmd, args} and resolves with the ok value', async () => {
    bridge = installFakeBridge();
    bridge.answer('get_status', { position: 3 });
    await expect(invoke('get_status', { a: 1 })).resolves.toEqual({ position: 3 });
    expect(bridge.calls).toEqual([{ cmd: 'get_status', args: { a: 1 } }]);
  });

  it('rejects with exactly the failure text', async () => {
    bridge = installFakeBridge();
    bridge.answer('play_track', new BridgeError('File not found'));
    await expect(invoke('play_track')).rejects.toBe('File not found');
  });

  it.each([
    ['an envelope as JSON text', '{"ok": 5}', 5],
    ['an error envelope as JSON text', '{"err": "nope"}', 'nope'],
  ])('accepts %s', async (_name, reply, expected) => {
    window.webkit = { messageHandlers: { calyphon: { postMessage: async () => reply } } };
    const result = invoke('x').then(
      (v) => v,
      (e) => e,
    );
    await expect(result).resolves.toBe(expected);
    delete window.webkit;
  });

  it('rejects an answer that is no envelope and a page without the bridge', async () => {
    window.webkit = { messageHandlers: { calyphon: { postMessage: async () => 42 } } };
    await expect(invoke('x')).rejects.toThrow('malformed answer to x');
    delete window.webkit;
    await expect(invoke('x')).rejects.toThrow('not available');
  });
});

describe('events', () => {
  it('delivers {event, payload} to listeners and tells the shell on first listen and last unlisten', async () => {
    bridge = installFakeBridge();
    const a = vi.fn();
    const b = vi.fn();
    const offA = await listen('time-update', a);
    const offB = await listen('time-update', b);
    bridge.deliver('time-update', 1.5);
    expect(a).toHaveBeenCalledWith({ event: 'time-update', payload: 1.5 });
    expect(b).toHaveBeenCalledTimes(1);

    offA();
    offA();
    expect(bridge.callsOf('plugin:event|unlisten')).toEqual([]);
    offB();
    bridge.deliver('time-update', 2);
    expect(a).toHaveBeenCalledTimes(1);
    expect(bridge.callsOf('plugin:event|listen')).toEqual([{ event: 'time-update' }, { event: 'time-update' }]);
    expect(bridge.callsOf('plugin:event|unlisten')).toEqual([{ event: 'time-update' }]);
  });

  it('emit and emitTo send the documented keys; emit reaches this window too', async () => {
    bridge = installFakeBridge({ label: 'settings' });
    const seen = vi.fn();
    await listen('sync-settings', seen);
    await emit('sync-settings', { volume: 0.5 });
    await emitTo('main', 'show-toast', 'hi');
    expect(bridge.callsOf('plugin:event|emit')).toEqual([{ event: 'sync-settings', payload: { volume: 0.5 } }]);
    expect(bridge.callsOf('plugin:event|emit_to')).toEqual([{ target: 'main', event: 'show-toast', payload: 'hi' }]);
    expect(seen).toHaveBeenCalledWith({ event: 'sync-settings', payload: { volume: 0.5 } });
    expect(windowLabel()).toBe('settings');
  });
});
