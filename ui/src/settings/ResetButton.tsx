// The small "reset" text button at the right of a settings section heading.
import type { LucideIcon } from 'lucide-react';

export function ResetButton({ label, icon: Icon, onClick }: { label: string; icon: LucideIcon; onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="flex items-center gap-1.5 rounded-lg px-2 py-1 text-[11px] font-semibold text-foreground/50 transition-colors hover:bg-foreground/5 hover:text-foreground"
    >
      <Icon size={12} aria-hidden />
      {label}
    </button>
  );
}
