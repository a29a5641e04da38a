import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createWindowSizer, type SizeOperations } from './requestWindowSize';

const shown = { playlistOpen: true, compact: false };
const hidden = { playlistOpen: false, compact: false };

function recordingOps(fail?: string) {
  const log: string[] = [];
  const op = (name: string) => async (size: unknown) => {
    if (name === fail) throw 'no window';
    log.push(
      `${name} ${size === null ? 'none' : `${(size as { width: number }).width}x${(size as { height: number }).height}`}`,
    );
  };
  const ops: SizeOperations = { setSize: op('size'), setMinSize: op('min'), setMaxSize: op('max') };
  return { ops, log };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('requestWindowSize', () => {
  it('clears the old limits, sets the size, then the new limits', async () => {
    const { ops, log } = recordingOps();
    const sizer = createWindowSizer(ops, () => 350);
    const done = sizer.requestWindowSize(320, shown, null, true);
    await vi.advanceTimersByTimeAsync(100);
    await done;
    expect(log).toEqual(['min none', 'max none', 'size 320x840', 'min 320x590', 'max 480x8000']);
  });

  it('drops unforced requests while a request runs or settles, and accepts them after 100 ms', async () => {
    const { ops, log } = recordingOps();
    const sizer = createWindowSizer(ops, () => 350);
    sizer.requestWindowSize(320, hidden, null, true);
    await vi.advanceTimersByTimeAsync(0);
    expect(sizer.isBusy()).toBe(true);
    sizer.requestWindowSize(400, hidden, 490);
    await vi.advanceTimersByTimeAsync(99);
    sizer.requestWindowSize(400, hidden, 490);
    await vi.advanceTimersByTimeAsync(1);
    expect(sizer.isBusy()).toBe(false);
    sizer.requestWindowSize(400, hidden, 490);
    await vi.advanceTimersByTimeAsync(100);
    expect(log.filter((l) => l.startsWith('size'))).toEqual(['size 320x490', 'size 400x570']);
  });

  it('runs forced requests made while busy one after another, in order', async () => {
    const { ops, log } = recordingOps();
    const sizer = createWindowSizer(ops, () => 350);
    sizer.requestWindowSize(320, shown, null, true);
    sizer.requestWindowSize(320, hidden, null, true);
    sizer.requestWindowSize(360, { playlistOpen: true, compact: true }, null, true);
    await vi.advanceTimersByTimeAsync(300);
    expect(log.filter((l) => l.startsWith('size'))).toEqual(['size 320x840', 'size 320x490', 'size 360x80']);
    expect(sizer.isBusy()).toBe(false);
  });

  it('logs a failing window operation, skips the rest and still clears busy after 100 ms', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const { ops, log } = recordingOps('size');
    const sizer = createWindowSizer(ops, () => 350);
    sizer.requestWindowSize(320, hidden, null, true);
    await vi.advanceTimersByTimeAsync(0);
    expect(error).toHaveBeenCalledWith('Window scaling error:', 'no window');
    expect(log).toEqual(['min none', 'max none']);
    expect(sizer.isBusy()).toBe(true);
    await vi.advanceTimersByTimeAsync(100);
    expect(sizer.isBusy()).toBe(false);
  });
});
