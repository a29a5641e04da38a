// The tag editor window: one audio file's title, artist, album, lyrics and cover, written back
// on "Save Changes".
import { useEffect, useState } from 'react';
import { Music } from 'lucide-react';
import { getPlatform } from '../platform/platform';
import { pathFromSearch } from './fileKind';
import { closeEditor, useTagEditor } from './useTagEditor';
import { useTagEditorListeners } from './useTagEditorListeners';
import { dragOwnWindow } from '../window/dragOwnWindow';
import { titleStripInset } from '../window/titleStrip';
import { TagEditorFields } from './TagEditorFields';

function Spinner({ size }: { size: string }) {
  return (
    <span aria-hidden className={`${size} animate-spin rounded-full border-2 border-current border-t-transparent`} />
  );
}

/** The window's buttons, close among them, are the system's or the program's, laid over the strip. */
function TitleBar({ isMac }: { isMac: boolean }) {
  return (
    <header
      className={`relative flex h-9 shrink-0 items-center border-b border-border ${titleStripInset(isMac)}`}
      onMouseDown={dragOwnWindow}
    >
      <span className="pointer-events-none absolute inset-x-0 text-center text-xs font-semibold tracking-wide text-foreground/60">
        Tag Editor
      </span>
    </header>
  );
}

export function TagEditorWindow() {
  const [initialPath] = useState(() => pathFromSearch(window.location.search));
  const editor = useTagEditor(initialPath);
  const [isMac, setMac] = useState(false);
  useTagEditorListeners(editor);

  useEffect(() => {
    let live = true;
    getPlatform().then((platform) => live && setMac(platform === 'macos'));
    return () => void (live = false);
  }, []);

  const { isLoading, isSaving, loadedTrack, form, isDragOver, dragKind } = editor;

  return (
    <div className="relative flex h-full w-full flex-col bg-background font-ui text-foreground select-none">
      <TitleBar isMac={isMac} />
      {isLoading ? (
        <div className="flex flex-1 flex-col items-center justify-center gap-3 text-foreground/50">
          <Spinner size="h-8 w-8 text-primary" />
          <span className="text-sm">Loading Metadata...</span>
        </div>
      ) : (
        <>
          <main className="min-h-0 flex-1 overflow-y-auto px-6 py-6">
            <TagEditorFields
              track={loadedTrack}
              form={form}
              isDragOver={isDragOver}
              dragKind={dragKind}
              onChange={editor.setField}
            />
          </main>
          <footer className="flex shrink-0 gap-3 border-t border-border px-6 py-4">
            <button
              type="button"
              onClick={closeEditor}
              className="flex-1 rounded-xl border border-border bg-card/40 py-2.5 text-sm font-semibold text-foreground/70 transition-colors hover:bg-card hover:text-foreground"
            >
              Cancel
            </button>
            <button
              type="button"
              onClick={() => void editor.saveChanges()}
              disabled={isSaving || !loadedTrack}
              className="flex flex-[2] items-center justify-center gap-2 rounded-xl bg-primary py-2.5 text-sm font-bold text-primary-foreground shadow-soft transition-colors hover:bg-primary-hover disabled:cursor-not-allowed disabled:opacity-60"
            >
              {isSaving && <Spinner size="h-4 w-4" />}
              {isSaving ? 'Saving...' : 'Save Changes'}
            </button>
          </footer>
        </>
      )}
      {dragKind === 'audio' && isDragOver && (
        <div className="pointer-events-none absolute inset-0 z-40 flex flex-col items-center justify-center gap-3 bg-background/90 backdrop-blur-sm">
          <Music size={40} className="text-primary" aria-hidden />
          <span className="text-base font-bold text-foreground">Drop to Edit This Track</span>
        </div>
      )}
    </div>
  );
}
