// The tag editor's body: the cover with the file's path, and the four fields.
import type { ReactNode } from 'react';
import { AlignLeft, Disc3, Library, Type, User } from 'lucide-react';
import type { Track } from '../store/types';
import type { DragKind } from './fileKind';
import type { TagForm } from './tagForm';

const FIELD =
  'w-full rounded-xl border border-transparent bg-primary/10 px-3 py-2 text-sm text-foreground outline-none transition-colors placeholder:text-foreground/30 focus:border-primary/40 focus:bg-primary/20';

function Labelled({ icon, label, children }: { icon: ReactNode; label: string; children: ReactNode }) {
  return (
    <label className="flex flex-col gap-1.5">
      <span className="flex items-center gap-1.5 text-[11px] font-semibold tracking-wide text-foreground/50 uppercase">
        {icon}
        {label}
      </span>
      {children}
    </label>
  );
}

interface Props {
  track: Track | null;
  form: TagForm;
  isDragOver: boolean;
  dragKind: DragKind | null;
  onChange: (key: keyof TagForm, value: string) => void;
}

export function TagEditorFields({ track, form, isDragOver, dragKind, onChange }: Props) {
  const coverTarget = dragKind === 'cover';
  const line = (key: 'name' | 'artist' | 'album', label: string, placeholder: string, icon: ReactNode) => (
    <Labelled icon={icon} label={label}>
      <input
        type="text"
        className={FIELD}
        value={form[key]}
        placeholder={placeholder}
        onChange={(e) => onChange(key, e.target.value)}
      />
    </Labelled>
  );

  return (
    <div className="mx-auto flex w-full max-w-md flex-col gap-5">
      <div
        className={`flex items-center gap-4 rounded-2xl p-2 transition-transform duration-200 ${
          coverTarget ? 'scale-[1.02] bg-primary/15 ring-2 ring-primary' : ''
        }`}
      >
        <div
          className={`flex h-20 w-20 shrink-0 items-center justify-center overflow-hidden rounded-xl border-2 bg-card ${
            isDragOver ? 'border-primary' : 'border-border'
          }`}
        >
          {track?.cover ? (
            <img src={track.cover} alt="Cover" className="h-full w-full object-cover" draggable={false} />
          ) : (
            <Disc3 size={32} className="text-foreground/30" aria-hidden />
          )}
        </div>
        <div className="min-w-0 flex-1">
          <div className="text-[11px] font-semibold tracking-wide text-foreground/50 uppercase">File Path</div>
          <div className="mt-1 truncate font-mono text-xs text-foreground/80" title={track?.path ?? ''}>
            {track?.path ?? ''}
          </div>
        </div>
      </div>

      {line('name', 'Title', 'Track Title', <Type size={12} aria-hidden />)}
      {line('artist', 'Artist', 'Artist Name', <User size={12} aria-hidden />)}
      {line('album', 'Album', 'Album Title', <Library size={12} aria-hidden />)}
      <Labelled icon={<AlignLeft size={12} aria-hidden />} label="Lyrics">
        <textarea
          className={`${FIELD} h-40 resize-none font-ui ${dragKind === 'lyrics' ? 'border-primary bg-primary/20 ring-2 ring-primary' : ''}`}
          value={form.lyrics}
          placeholder="Lyrics (supports LRC format)"
          onChange={(e) => onChange('lyrics', e.target.value)}
        />
      </Labelled>
    </div>
  );
}
