// Where the Support page sends the user: the feedback mail and the store's review page.
export const SUPPORT_ADDRESS = 'support@quillmoor.com';

const SYSTEM_NAMES: Record<string, string> = { macos: 'macOS', linux: 'Linux', windows: 'Windows' };

export function systemName(platform: string): string {
  return SYSTEM_NAMES[platform] ?? platform;
}

/** The store the review card names, and its page for the program. */
export function reviewStore(platform: string): { name: string; url: string } {
  if (platform === 'linux') return { name: 'Flathub', url: 'https://flathub.org/apps/com.quillmoor.calyphon' };
  return { name: 'App Store', url: 'macappstore://apps.apple.com/app/calyphon' };
}

export function feedbackMailLink(appName: string, version: string, build: string, platform: string): string {
  const subject = `${appName} Feedback`;
  const body = ['', '', '---', `App Version: ${version} (${build})`, `System: ${systemName(platform)}`].join('\n');
  const encodedBody = encodeURIComponent(body).replace(/%0A/g, '%0D%0A');
  return `mailto:${SUPPORT_ADDRESS}?subject=${encodeURIComponent(subject)}&body=${encodedBody}`;
}

/** Writes `text` to the clipboard; the web view's copy command stands in where the API is missing. */
export async function copyText(text: string): Promise<void> {
  if (navigator.clipboard?.writeText) {
    try {
      await navigator.clipboard.writeText(text);
      return;
    } catch {
      // Not allowed in this page: the copy command below may still be.
    }
  }
  const area = document.createElement('textarea');
  area.value = text;
  area.style.position = 'fixed';
  area.style.opacity = '0';
  document.body.appendChild(area);
  area.select();
  const copied = document.execCommand('copy');
  area.remove();
  if (!copied) throw new Error('the clipboard refused the text');
}
