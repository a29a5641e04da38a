// Default-player file associations: which file types the General page offers, and switching one.
import { invoke } from '../bridge';

export const audioExtensions = ['.mp3', '.flac', '.wav', '.m4a', '.ogg'] as const;
export const playlistExtensions = ['.m3u', '.pls', '.cue'] as const;
export const associationExtensions: readonly string[] = [...audioExtensions, ...playlistExtensions];

export type AssociationMap = Record<string, boolean>;

export const noAssociations = (): AssociationMap =>
  Object.fromEntries(associationExtensions.map((ext) => [ext, false]));

/** The eight types looked up by name in the answer; anything but true counts as not ours. */
export async function checkFileAssociations(): Promise<AssociationMap> {
  const answer = await invoke<Record<string, unknown> | null>('check_file_associations');
  return Object.fromEntries(associationExtensions.map((ext) => [ext, answer?.[ext] === true]));
}

/**
 * Asks to make the program the default for `extension` (or to give it back). Answers the toast
 * text when the change took effect, null when it did not.
 */
export async function toggleFileAssociation(extension: string, active: boolean): Promise<string | null> {
  const changed = await invoke<boolean>('toggle_file_association', { extension, active });
  if (changed !== true) return null;
  return `${active ? 'Associated ' : 'Disassociated '}${extension.toUpperCase()}`;
}
