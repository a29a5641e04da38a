// The General page: which file types open with the program by default.
import { useEffect, useState } from 'react';
import { Check, CircleAlert, FileHeadphone, ListMusic, type LucideIcon } from 'lucide-react';
import { FAILED, logged } from '../bridge';
import { getPlatform } from '../platform/platform';
import {
  audioExtensions,
  checkFileAssociations,
  noAssociations,
  playlistExtensions,
  toggleFileAssociation,
  type AssociationMap,
} from './associations';
import { useInterfaceStore } from '../app/interfaceStore';
import { SettingsSection } from './SettingsSection';

function ExtensionButton(props: {
  ext: string;
  icon: LucideIcon;
  active: boolean;
  disabled: boolean;
  onClick: () => void;
}) {
  const { ext, icon: Icon, active, disabled, onClick } = props;
  return (
    <button
      type="button"
      disabled={disabled}
      onClick={onClick}
      aria-pressed={active}
      className={`flex items-center gap-3 rounded-xl border px-4 py-3 transition-all disabled:cursor-wait disabled:opacity-50 ${
        active
          ? 'border-primary bg-primary/10 text-primary shadow-[0_4px_14px_-4px] shadow-primary/30'
          : 'border-border bg-card/20 text-foreground/40 hover:bg-card/40 hover:text-foreground/70'
      }`}
    >
      <Icon size={16} aria-hidden />
      <span className="text-[11px] font-bold tracking-wider">{ext.toUpperCase()}</span>
      <span
        className={`ml-auto flex h-4 w-4 items-center justify-center rounded-full ${
          active ? 'bg-primary text-primary-foreground' : 'border border-foreground/15'
        }`}
      >
        {active && <Check size={10} strokeWidth={3} aria-hidden />}
      </span>
    </button>
  );
}

export function GeneralSettingsPage() {
  const [associations, setAssociations] = useState<AssociationMap>(noAssociations);
  const [isLoading, setLoading] = useState(true);
  const [platform, setPlatform] = useState('');

  useEffect(() => {
    let live = true;
    void logged('Failed to check file associations:', checkFileAssociations()).then((map) => {
      if (!live) return;
      if (map !== FAILED) setAssociations(map);
      setLoading(false);
    });
    getPlatform().then((p) => live && setPlatform(p));
    return () => void (live = false);
  }, []);

  const toggle = async (ext: string) => {
    const target = !associations[ext];
    const toast = await logged('Failed to toggle association:', toggleFileAssociation(ext, target));
    if (toast === FAILED || toast === null) return;
    setAssociations((map) => ({ ...map, [ext]: target }));
    useInterfaceStore.getState().showToast(toast);
  };

  const grid = (exts: readonly string[], icon: LucideIcon) => (
    <div className="grid grid-cols-2 gap-2.5">
      {exts.map((ext) => (
        <ExtensionButton
          key={ext}
          ext={ext}
          icon={icon}
          active={associations[ext]}
          disabled={isLoading}
          onClick={() => void toggle(ext)}
        />
      ))}
    </div>
  );

  return (
    <div className="flex flex-col gap-8">
      <div className="flex gap-3 rounded-xl border border-primary/10 bg-primary/5 p-4">
        <CircleAlert size={18} aria-hidden className="shrink-0 text-primary" />
        <div>
          <h4 className="text-sm font-bold text-primary">File Associations</h4>
          <p className="mt-1 text-xs text-foreground/50">
            Connect files to open with Calyphon by default.
            {platform === 'macos' && ' Note: macOS might require system confirmation.'}
          </p>
        </div>
      </div>
      <section>
        <SettingsSection icon={FileHeadphone} title="Audio Files" />
        {grid(audioExtensions, FileHeadphone)}
        <SettingsSection icon={ListMusic} title="Playlist Files" className="mt-6 border-t border-foreground/5 pt-6" />
        {grid(playlistExtensions, ListMusic)}
      </section>
    </div>
  );
}
