import { afterEach, describe, expect, it } from 'vitest';
import { BridgeError, installFakeBridge, type FakeBridge } from '../bridge/fake';
import { commandKeyLabel, getPlatform, optionKeyLabel, resetPlatformCache } from './platform';

let bridge: FakeBridge;
afterEach(() => {
  bridge.uninstall();
  resetPlatformCache();
});

describe('getPlatform', () => {
  it('asks the shell once and keeps the first answer', async () => {
    bridge = installFakeBridge();
    bridge.answer('plugin:os|platform', 'linux');
    expect(await getPlatform()).toBe('linux');
    bridge.answer('plugin:os|platform', 'windows');
    expect(await getPlatform()).toBe('linux');
    expect(bridge.callsOf('plugin:os|platform')).toHaveLength(1);
  });

  it.each([
    ['an empty answer', ''],
    ['a failure', new BridgeError('no os service')],
  ])('takes macos for %s and asks again next time', async (_case, reply) => {
    bridge = installFakeBridge();
    bridge.answer('plugin:os|platform', reply);
    expect(await getPlatform()).toBe('macos');
    bridge.answer('plugin:os|platform', 'linux');
    expect(await getPlatform()).toBe('linux');
  });

  it.each([
    ['linux', 'Ctrl', 'Alt'],
    ['windows', 'Ctrl', 'Alt'],
    ['macos', 'Cmd', 'Opt'],
  ])('on %s the modifier labels are %s and %s', async (platform, command, option) => {
    bridge = installFakeBridge();
    bridge.answer('plugin:os|platform', platform);
    expect(await commandKeyLabel()).toBe(command);
    expect(await optionKeyLabel()).toBe(option);
  });
});
