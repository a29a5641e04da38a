// The events the tag editor answers: another file from the main window, and files dragged
// onto this window.
import { listen } from '../bridge';
import { useListeners } from '../widgets/useListeners';
import type { DragPayload, useTagEditor } from './useTagEditor';

type Editor = Pick<ReturnType<typeof useTagEditor>, 'requestPath' | 'dragMoved' | 'dragEnded' | 'dropped'>;

export function useTagEditorListeners(editor: Editor): void {
  useListeners(async () => {
    const offs = await Promise.all([
      listen<string>('change-track', ({ payload }) => {
        if (typeof payload === 'string') void editor.requestPath(payload);
      }),
      listen<DragPayload>('calyphon://drag-enter', ({ payload }) => editor.dragMoved(payload)),
      listen<DragPayload>('calyphon://drag-over', ({ payload }) => editor.dragMoved(payload)),
      listen<DragPayload>('calyphon://drag-drop', ({ payload }) => void editor.dropped(payload)),
      listen('calyphon://drag-leave', () => editor.dragEnded()),
    ]);
    return () => offs.forEach((off) => off());
  });
}
