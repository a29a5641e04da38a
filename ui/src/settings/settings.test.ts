import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { BridgeError, installFakeBridge, type FakeBridge } from '../bridge/fake';
import { checkFileAssociations, toggleFileAssociation } from './associations';
import { feedbackMailLink, reviewStore, SUPPORT_ADDRESS } from './supportLinks';

let bridge: FakeBridge;
beforeEach(() => (bridge = installFakeBridge({ label: 'settings' })));
afterEach(() => bridge.uninstall());

describe('feedbackMailLink', () => {
  const link = feedbackMailLink('Calyphon', '0.9.3', '119', 'linux');
  const query = new URLSearchParams(link.slice(link.indexOf('?')));

  it('goes to the support address with the name in the subject', () => {
    expect(link.startsWith(`mailto:${SUPPORT_ADDRESS}?subject=Calyphon%20Feedback&body=`)).toBe(true);
  });

  it('writes the body with CR LF line breaks: two empty lines, then version and system', () => {
    expect(link.slice(link.indexOf('&body=') + 6)).toBe(
      '%0D%0A%0D%0A---%0D%0AApp%20Version%3A%200.9.3%20(119)%0D%0ASystem%3A%20Linux',
    );
    expect(query.get('body')).toBe('\r\n\r\n---\r\nApp Version: 0.9.3 (119)\r\nSystem: Linux');
  });

  it.each([
    ['macos', 'macOS'],
    ['windows', 'Windows'],
    ['freebsd', 'freebsd'],
  ])('names the system %s as %s', (platform, name) => {
    expect(feedbackMailLink('C', '1', '2', platform).endsWith(`System%3A%20${name}`)).toBe(true);
  });
});

it.each([
  ['macos', 'App Store'],
  ['linux', 'Flathub'],
])('the review card on %s names %s', (platform, name) => {
  expect(reviewStore(platform).name).toBe(name);
});

describe('file associations', () => {
  it('reads the eight types by name; a missing or odd value counts as not ours', async () => {
    bridge.answer('check_file_associations', { '.cue': true, '.mp3': true, '.flac': 'yes', '.aac': true });
    expect(await checkFileAssociations()).toEqual({
      '.mp3': true,
      '.flac': false,
      '.wav': false,
      '.m4a': false,
      '.ogg': false,
      '.m3u': false,
      '.pls': false,
      '.cue': true,
    });
  });

  it.each([
    [true, true, 'Associated .FLAC'],
    [false, true, 'Disassociated .FLAC'],
    [true, false, null],
  ])('toggling .flac to %s, answered %s, gives the toast %s', async (active, answer, toast) => {
    bridge.answer('toggle_file_association', answer);
    expect(await toggleFileAssociation('.flac', active)).toBe(toast);
    expect(bridge.callsOf('toggle_file_association')).toEqual([{ extension: '.flac', active }]);
  });

  it('a rejected change fails the toggle', async () => {
    bridge.answer('toggle_file_association', new BridgeError('no'));
    await expect(toggleFileAssociation('.mp3', true)).rejects.toBe('no');
  });
});
