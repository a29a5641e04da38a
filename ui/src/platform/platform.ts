// The operating system the page runs on, as the shell reports it. Asked once: the first
// usable answer is kept for the life of the page.
import { os } from '../bridge';

const FALLBACK = 'macos';

let cached: string | undefined;

/**
 * "linux", "macos", "windows", ... An empty answer or a failed read gives "macos" and is not
 * kept, so a later call asks again.
 */
export async function getPlatform(): Promise<string> {
  if (cached) return cached;
  try {
    const answer = await os.platform();
    if (typeof answer === 'string' && answer !== '') {
      cached = answer;
      return answer;
    }
  } catch {
    // Falls through to the default below.
  }
  return FALLBACK;
}

/** The label of the key that carries the app's shortcuts: "Cmd" on macOS, "Ctrl" elsewhere. */
export async function commandKeyLabel(): Promise<string> {
  return (await getPlatform()) === 'macos' ? 'Cmd' : 'Ctrl';
}

/** Whether "Cmd" in a combo means Control: on every host but macOS, which has a Command key. */
export async function commandIsControl(): Promise<boolean> {
  return (await getPlatform()) !== 'macos';
}

/** "Opt" on macOS, "Alt" elsewhere. */
export async function optionKeyLabel(): Promise<string> {
  return (await getPlatform()) === 'macos' ? 'Opt' : 'Alt';
}

/** Forgets the kept answer; for tests that start from a fresh page. */
export function resetPlatformCache(): void {
  cached = undefined;
}
