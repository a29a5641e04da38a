// The rebinding of one shortcut at a time. While a recording is under way the page listens for
// key presses ahead of the app shortcut handler and consumes them, so the key being recorded
// never also acts as a shortcut.
import { useEffect, useState } from 'react';
import { isGlobalShortcutId, recordCombo } from '../shortcuts/recordCombo';
import { followSuperKey, superKeyHeld } from '../shortcuts/superKey';
import { useInterfaceStore } from '../app/interfaceStore';

export function useComboRecorder() {
  const [recordingId, setRecordingId] = useState<string | null>(null);

  useEffect(() => {
    if (recordingId === null) return;
    followSuperKey();
    const onKeyDown = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopPropagation();
      const outcome = recordCombo(event, superKeyHeld());
      if (outcome.kind === 'ignore') return;
      if (outcome.kind === 'combo') {
        const store = useInterfaceStore.getState();
        if (isGlobalShortcutId(recordingId)) store.setGlobalShortcut(recordingId, outcome.combo);
        else store.setCustomShortcut(recordingId, outcome.combo);
      }
      setRecordingId(null);
    };
    // Capture phase on the window: the first listener any key press meets.
    window.addEventListener('keydown', onKeyDown, true);
    return () => window.removeEventListener('keydown', onKeyDown, true);
  }, [recordingId]);

  return { recordingId, startRecording: setRecordingId };
}
