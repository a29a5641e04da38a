import { act, cleanup, render } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { installFakeBridge, settle } from '../bridge/fake';
import { AppRoot } from '../views/AppRoot';

vi.mock('../store/windowKind', () => ({ getWindowKind: () => 'settings' }));

afterEach(cleanup);

it('the settings window listens to neither drags nor opened files', async () => {
  const bridge = installFakeBridge({ label: 'settings' });
  bridge.answer('plugin:os|platform', 'linux');
  render(<AppRoot />);
  await act(() => settle());
  expect(bridge.listening().length).toBeGreaterThan(0);
  expect(bridge.listening().filter((name) => name.startsWith('calyphon://drag') || name === 'file-opened')).toEqual([]);
  bridge.uninstall();
});
