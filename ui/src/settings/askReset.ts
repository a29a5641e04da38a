// The reset questions of the settings pages: anything but a clear yes keeps everything.
import { dialog } from '../bridge';

export async function askReset(message: string, title: string): Promise<boolean> {
  try {
    return (await dialog.ask(message, { title, kind: 'warning' })) === true;
  } catch (error) {
    console.error('Failed to ask:', error);
    return false;
  }
}
