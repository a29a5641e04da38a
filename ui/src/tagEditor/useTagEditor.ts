// The tag editor's state and what the user and the shell can do to it: load a file, take
// dropped pictures, lyrics files and audio files, save, close.
import { useCallback, useEffect, useRef, useState } from 'react';
import { FAILED, dialog, invoke, logged, windowOf } from '../bridge';
import type { Track } from '../store/types';
import { fileKind, type DragKind } from './fileKind';
import { buildUpdate, EMPTY_FORM, formFromTrack, hasUnsavedEdits, type TagForm } from './tagForm';

export interface DragPayload {
  paths?: string[];
}

export function closeEditor(): void {
  void logged('Failed to close the tag editor:', windowOf().close());
}

export function useTagEditor(initialPath: string) {
  const [requestedPath, setRequestedPath] = useState(initialPath);
  // With no file to load there is nothing to wait for.
  const [isLoading, setLoading] = useState(initialPath !== '');
  const [isSaving, setSaving] = useState(false);
  // `answered` is the record as loaded; `loadedTrack` carries a dropped cover on top of it.
  const [answered, setAnswered] = useState<Track | null>(null);
  const [loadedTrack, setLoadedTrack] = useState<Track | null>(null);
  const [form, setForm] = useState<TagForm>(EMPTY_FORM);
  const [isDragOver, setDragOver] = useState(false);
  const [dragKind, setDragKind] = useState<DragKind | null>(null);

  // Every load starts a new generation; answers of an older one (a slow load, a picture or
  // lyrics file read for the file shown before) must not land on the file shown now.
  const generation = useRef(0);
  const latest = useRef({ requestedPath, answered, loadedTrack, form });
  latest.current = { requestedPath, answered, loadedTrack, form };

  useEffect(() => {
    if (requestedPath === '') return;
    const mine = ++generation.current;
    setLoading(true);
    invoke<Track>('get_track_metadata', { path: requestedPath })
      .then(
        (track) => {
          if (mine !== generation.current) return;
          setAnswered(track);
          setLoadedTrack(track);
          setForm(formFromTrack(track));
        },
        (error) => {
          if (mine === generation.current) console.error('Failed to load metadata:', error);
        },
      )
      .finally(() => {
        if (mine === generation.current) setLoading(false);
      });
  }, [requestedPath]);

  /** Switches to another file; edits not yet saved are given up only when the user agrees. */
  const requestPath = useCallback(async (path: string) => {
    const { requestedPath: current, answered: loaded, loadedTrack: shown, form: typed } = latest.current;
    if (path === current) return;
    if (hasUnsavedEdits(loaded, shown, typed)) {
      const discard = await logged(
        'Failed to ask about unsaved changes:',
        dialog.ask('Discard the unsaved changes to this track and open the other file?', {
          title: 'Tag Editor',
          kind: 'warning',
        }),
      );
      if (discard === FAILED || !discard) return;
    }
    setRequestedPath(path);
  }, []);

  const dragMoved = useCallback((payload: DragPayload | null) => {
    setDragOver(true);
    const first = payload?.paths?.[0];
    const kind = first === undefined ? null : fileKind(first);
    if (kind) setDragKind(kind);
  }, []);

  const dragEnded = useCallback(() => {
    setDragOver(false);
    setDragKind(null);
  }, []);

  const dropped = useCallback(
    async (payload: DragPayload | null) => {
      dragEnded();
      const first = payload?.paths?.[0];
      if (first === undefined) return;
      const mine = generation.current;
      switch (fileKind(first)) {
        case 'cover':
          await logged('Failed to load dropped image:', async () => {
            const cover = await invoke<string>('get_image_base64', { path: first });
            if (mine === generation.current) setLoadedTrack((track) => (track ? { ...track, cover } : track));
          });
          break;
        case 'lyrics':
          await logged('Failed to read lrc file:', async () => {
            const lyrics = await invoke<string>('read_text_file', { path: first });
            if (mine === generation.current) setForm((f) => ({ ...f, lyrics }));
          });
          break;
        case 'audio':
          await requestPath(first);
          break;
        default:
          break;
      }
    },
    [dragEnded, requestPath],
  );

  const saveChanges = useCallback(async () => {
    const { loadedTrack: track, form: typed } = latest.current;
    if (!track) return;
    setSaving(true);
    try {
      await invoke('save_track_metadata', { path: track.path, update: buildUpdate(track, typed) });
      closeEditor();
    } catch (error) {
      console.error('Failed to save metadata:', error);
      window.alert(`Failed to save metadata: ${String(error)}`);
    } finally {
      setSaving(false);
    }
  }, []);

  const setField = useCallback((key: keyof TagForm, value: string) => setForm((f) => ({ ...f, [key]: value })), []);

  return {
    isLoading,
    isSaving,
    loadedTrack,
    form,
    isDragOver,
    dragKind,
    setField,
    requestPath,
    dragMoved,
    dragEnded,
    dropped,
    saveChanges,
  };
}
