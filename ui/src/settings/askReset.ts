// The reset questions of the settings pages: anything but a clear yes keeps everything.
import { dialog, logged } from '../bridge';

export async function askReset(message: string, title: string): Promise<boolean> {
  return (await logged('Failed to ask:', dialog.ask(message, { title, kind: 'warning' }))) === true;
}
