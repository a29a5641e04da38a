import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { BridgeError, settle } from '../bridge/fake';
import { resetPlatformCache } from '../platform/platform';
import { makeHarness, type Harness } from '../test/storeHarness';
import { registerGlobalShortcuts, type RegistrationDeps } from './registerGlobalShortcuts';

let h: Harness;
let deps: RegistrationDeps;
let pauses: number[];

beforeEach(() => {
  vi.resetModules();
  h = makeHarness();
  pauses = [];
  deps = {
    // A fresh page side per test, listening on this test's bridge.
    loadService: () => import('./globalShortcutService'),
    pause: async (ms) => void pauses.push(ms),
  };
  h.bridge.clear();
});
afterEach(() => {
  resetPlatformCache();
  h.bridge.uninstall();
  vi.restoreAllMocks();
});

const bind = (globalShortcuts: Record<string, string | null>) => h.store.setState({ globalShortcuts });
const run = async () => {
  await registerGlobalShortcuts(h.store, deps);
  await settle();
};
const registered = () => h.bridge.callsOf('plugin:global-shortcut|register').map((a) => a.shortcuts);
const serviceCalls = () => h.bridge.calls.filter((c) => c.cmd.startsWith('plugin:global-shortcut|')).map((c) => c.cmd);
const toasts = () =>
  h.bridge
    .callsOf('plugin:event|emit')
    .filter((a) => a.event === 'show-toast')
    .map((a) => a.payload);
const pressKey = (shortcut: string, state = 'Pressed') =>
  h.bridge.deliver('calyphon://global-shortcut', { shortcut, state });

describe('a registration run', () => {
  test('unregisters everything, pauses, then registers the bound rows in table order', async () => {
    bind({ g_show_hide: 'Ctrl+Shift+H', g_next_track: null, g_play_pause: 'Cmd+Alt+P' });
    await run();
    expect(serviceCalls()).toEqual([
      'plugin:global-shortcut|unregister_all',
      'plugin:global-shortcut|is_registered',
      'plugin:global-shortcut|register',
      'plugin:global-shortcut|is_registered',
      'plugin:global-shortcut|register',
    ]);
    expect(pauses).toEqual([250]);
    expect(registered()).toEqual([['Command+Alt+P'], ['Control+Shift+H']]);
  });

  test('on Linux a combination with Cmd, shown with Ctrl, is registered with Control', async () => {
    h.bridge.answer('plugin:os|platform', 'linux');
    bind({ g_play_pause: 'Cmd+Alt+P', g_show_hide: 'Cmd+Ctrl+H' });
    await run();
    expect(registered()).toEqual([['Control+Alt+P'], ['Command+Control+H']]);
  });

  test('with nothing bound it only unregisters', async () => {
    bind({ g_play_pause: null, g_next_track: '' });
    await run();
    expect(serviceCalls()).toEqual(['plugin:global-shortcut|unregister_all']);
  });

  test('a press acts once on "Pressed" and not on "Released"', async () => {
    bind({ g_next_track: 'Ctrl+Alt+N', g_show_hide: 'Ctrl+Alt+H' });
    await run();
    h.bridge.clear();
    pressKey('Control+Alt+N');
    pressKey('Control+Alt+N', 'Released');
    pressKey('Control+Alt+H');
    pressKey('Control+Alt+Q');
    await settle();
    expect(h.bridge.calls.map((c) => [c.cmd, c.args])).toEqual([
      ['plugin:event|emit', { event: 'system-next', payload: null }],
      ['toggle_app_focus', {}],
    ]);
  });

  test('an accelerator already registered is skipped with a console line', async () => {
    const log = vi.spyOn(console, 'log').mockImplementation(() => {});
    h.bridge.answer(
      'plugin:global-shortcut|is_registered',
      ({ shortcut }: Record<string, unknown>) => shortcut === 'Command+P',
    );
    bind({ g_play_pause: 'Cmd+P', g_prev_track: 'Cmd+B' });
    await run();
    expect(log).toHaveBeenCalledWith('[GlobalShortcuts] Skipping Command+P, already registered.');
    expect(registered()).toEqual([['Command+B']]);
  });

  test('a refused row is reported to every window and the next row still registers', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer('plugin:global-shortcut|register', ({ shortcuts }: Record<string, unknown>) =>
      (shortcuts as string[])[0] === 'Bogus+Q' ? new BridgeError('unknown key name Bogus') : null,
    );
    bind({ g_play_pause: 'Bogus+Q', g_next_track: 'Ctrl+N' });
    await run();
    expect(error).toHaveBeenCalledWith(
      '!!!! [GlobalShortcuts] FAILED to register g_play_pause (Bogus+Q):',
      'unknown key name Bogus',
    );
    expect(toasts()).toEqual([{ message: 'Global Shortcut Error: unknown key name Bogus', iconType: 'shuffle' }]);
    expect(registered()).toEqual([['Bogus+Q'], ['Control+N']]);
    h.bridge.clear();
    pressKey('Bogus+Q');
    await settle();
    expect(h.bridge.calls).toEqual([]);
  });

  test.each([
    ['a failing test', 'plugin:global-shortcut|is_registered'],
    ['a failing registration', 'plugin:global-shortcut|register'],
  ])('%s saying "already registered" (any case), our own registration, shows no toast', async (_what, cmd) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer(cmd, new BridgeError('Control+P is ALREADY Registered'));
    bind({ g_play_pause: 'Ctrl+P' });
    await run();
    expect(toasts()).toEqual([]);
  });

  test('a combination another program holds is reported', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    h.bridge.answer('plugin:global-shortcut|register', new BridgeError('Control+P is held by another program'));
    bind({ g_play_pause: 'Ctrl+P' });
    await run();
    expect(toasts()).toEqual([
      { message: 'Global Shortcut Error: Control+P is held by another program', iconType: 'shuffle' },
    ]);
  });

  test.each([
    ['loading the page side', () => void (deps.loadService = () => Promise.reject(new Error('chunk missing')))],
    ['unregistering', () => h.bridge.answer('plugin:global-shortcut|unregister_all', new BridgeError('no display'))],
  ])('a failure in %s ends the run with one console line', async (_what, breakIt) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    breakIt();
    bind({ g_play_pause: 'Ctrl+P' });
    await run();
    expect(error).toHaveBeenCalledTimes(1);
    expect(error.mock.calls[0][0]).toBe('Failed to register global shortcuts:');
    expect(registered()).toEqual([]);
    expect(toasts()).toEqual([]);
  });
});
