// How a toast's icon looks: which symbol, and whether it is dimmed because the message tells
// that something was switched off.
export type ToastIcon = 'shuffle' | 'repeat' | 'repeat1' | 'volume' | 'eq' | 'palette';

const ICONS: readonly string[] = ['shuffle', 'repeat', 'repeat1', 'volume', 'eq', 'palette'];

export function toastIcon(iconType: string | undefined): ToastIcon | null {
  return iconType !== undefined && ICONS.includes(iconType) ? (iconType as ToastIcon) : null;
}

export function isDimToast(message: string): boolean {
  return /off|disabled|returned/i.test(message);
}
