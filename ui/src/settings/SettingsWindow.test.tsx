import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BridgeError, installFakeBridge, settle, type FakeBridge } from '../bridge/fake';
import { useInterfaceStore } from '../app/interfaceStore';
import { defaultState } from '../store/defaults';
import { SettingsWindow } from './SettingsWindow';

let bridge: FakeBridge;

async function open() {
  render(<SettingsWindow />);
  await act(() => settle());
}
const extButton = (label: string) => screen.getByRole('button', { name: label });

beforeEach(() => {
  bridge = installFakeBridge({ label: 'settings' });
  bridge.answer('plugin:os|platform', 'linux');
  bridge.answer('plugin:app|name', 'Calyphon');
  bridge.answer('get_app_version_info', { build: '119', build_date: '2026-03-16', version: '0.9.3' });
  bridge.answer('check_file_associations', { '.mp3': true });
  useInterfaceStore.setState(defaultState());
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  bridge.uninstall();
});

describe('SettingsWindow', () => {
  it('opens on General with the version in the footer', async () => {
    await open();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('General');
    expect(screen.getByText('Calyphon v0.9.3')).toBeTruthy();
    expect(screen.getByText('Build: 119 (2026-03-16)')).toBeTruthy();
  });

  it('leaves the right end of its title strip to the window buttons', async () => {
    await open();
    expect(screen.getByText('Settings').closest('header')!.className).toContain('pr-[104px]');
  });

  it("draws in the page's own font, not the system's (which the main window and tag editor use)", async () => {
    await open();
    expect(document.querySelector('.font-ui')).toBeNull();
  });

  it('leaves the footer values empty when the version is unknown', async () => {
    bridge.answer('get_app_version_info', new BridgeError('no'));
    await open();
    expect(screen.getByText('Calyphon v')).toBeTruthy();
    expect(screen.getByText('Build: ()')).toBeTruthy();
  });

  it('shows the chosen page with its heading and description', async () => {
    await open();
    fireEvent.click(screen.getByRole('button', { name: 'Support' }));
    await act(() => settle());
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe('Support');
    expect(screen.getByText('Get help, send feedback, or rate the app.')).toBeTruthy();
    expect(screen.getByAltText('Calyphon Logo').getAttribute('src')).toBe('/logo.png');
    expect(screen.getByText('Version 0.9.3 (119)')).toBeTruthy();
  });

  it('opens every page at its top, wherever the previous one was scrolled to', async () => {
    await open();
    const area = () => document.querySelector('main')!;
    // Found by text, not role: role queries weigh every element of the long Shortcuts page.
    for (const name of ['Appearance', 'Shortcuts', 'General']) {
      area().scrollTop = 900;
      fireEvent.click(screen.getByText(name, { selector: 'nav button' }));
      await act(() => settle());
      expect(document.querySelector('h1')!.textContent).toBe(name);
      expect(area().scrollTop).toBe(0);
    }
  }, 20_000);
});

describe('GeneralSettingsPage', () => {
  it('disables every type while the query is pending', async () => {
    const held = bridge.hold('check_file_associations');
    await open();
    expect(screen.getAllByRole('button', { pressed: false }).every((b) => (b as HTMLButtonElement).disabled)).toBe(
      true,
    );
    act(() => held.release(0, { '.cue': true }));
    await act(() => settle());
    expect(extButton('.CUE').getAttribute('aria-pressed')).toBe('true');
    expect((extButton('.CUE') as HTMLButtonElement).disabled).toBe(false);
  });

  it('ends the association of a default type and says so', async () => {
    bridge.answer('toggle_file_association', true);
    await open();
    fireEvent.click(extButton('.MP3'));
    await act(() => settle());
    expect(bridge.callsOf('toggle_file_association')).toEqual([{ extension: '.mp3', active: false }]);
    expect(extButton('.MP3').getAttribute('aria-pressed')).toBe('false');
    expect(useInterfaceStore.getState().toast).toEqual({ message: 'Disassociated .MP3', iconType: undefined });
  });

  it.each([
    ['refused', false],
    ['rejected', new BridgeError('denied')],
  ])('a %s change keeps the button and shows nothing', async (_, answer) => {
    bridge.answer('toggle_file_association', answer);
    await open();
    fireEvent.click(extButton('.WAV'));
    await act(() => settle());
    expect(extButton('.WAV').getAttribute('aria-pressed')).toBe('false');
    expect(useInterfaceStore.getState().toast).toBeNull();
  });
});

describe('SupportSettingsPage', () => {
  async function openSupport() {
    await open();
    fireEvent.click(screen.getByRole('button', { name: 'Support' }));
    await act(() => settle());
  }

  it('hands the feedback mail to the opener', async () => {
    await openSupport();
    fireEvent.click(screen.getByRole('button', { name: /Send Feedback/ }));
    await act(() => settle());
    const [{ url }] = bridge.callsOf('plugin:opener|open_url');
    expect(String(url)).toMatch(/^mailto:.*\?subject=Calyphon%20Feedback&body=%0D%0A%0D%0A---/);
    expect(useInterfaceStore.getState().toast?.message).toBe('Opening default mail client...');
  });

  it('falls back to following the link itself when the opener fails', async () => {
    bridge.answer('plugin:opener|open_url', new BridgeError('no handler'));
    const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => {});
    await openSupport();
    fireEvent.click(screen.getByRole('button', { name: /Send Feedback/ }));
    await act(() => settle());
    expect(click).toHaveBeenCalledTimes(1);
    expect(useInterfaceStore.getState().toast?.message).toBe('Trying to open mail client...');
  });
});
