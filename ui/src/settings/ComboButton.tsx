// The button that shows a shortcut's combo and starts its rebinding when clicked.
import type { LucideIcon } from 'lucide-react';

export function ComboButton({
  text,
  icon: Icon,
  recording,
  onRecord,
}: {
  /** The combo in its display form, or null when the shortcut is unbound. */
  text: string | null;
  icon: LucideIcon;
  recording: boolean;
  onRecord: () => void;
}) {
  const look = recording
    ? 'animate-pulse border-primary bg-primary/15 text-primary'
    : text === null
      ? 'border-dashed border-foreground/25 text-foreground/35 hover:border-foreground/40'
      : 'border-border bg-card/40 text-foreground/80 hover:border-primary/50 hover:text-foreground';
  return (
    <button
      type="button"
      title={recording ? 'Press a key (Esc to cancel)' : 'Click to rebind'}
      onClick={onRecord}
      className={`flex min-w-28 items-center justify-center gap-2 rounded-lg border px-3 py-1.5 font-mono text-[11px] font-bold transition-colors ${look}`}
    >
      <Icon size={12} aria-hidden className="opacity-60" />
      {recording ? 'RECORDING...' : (text ?? 'DISABLED')}
    </button>
  );
}
