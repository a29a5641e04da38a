// A section heading of the settings pages: a small symbol and a title in faint capitals.
import type { ReactNode } from 'react';
import type { LucideIcon } from 'lucide-react';

export function SettingsSection({
  icon: Icon,
  title,
  action,
  className = '',
}: {
  icon: LucideIcon;
  title: string;
  action?: ReactNode;
  className?: string;
}) {
  return (
    <div className={`mb-4 flex items-center gap-2 ${className}`}>
      <Icon size={14} aria-hidden className="text-foreground/30" />
      <h3 className="text-[10px] font-black tracking-[0.2em] text-foreground/30 uppercase">{title}</h3>
      {action && <div className="ml-auto">{action}</div>}
    </div>
  );
}
