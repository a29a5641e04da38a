// The Shortcuts page: the system-wide shortcuts, the rebindable app shortcuts and the fixed keys.
import type { ReactNode } from 'react';
import { Globe, Info, Keyboard, Lock, RotateCcw, X } from 'lucide-react';
import { displayCombo } from '../shortcuts/combo';
import { appShortcutTable, fixedShortcutTable, globalShortcutTable } from '../shortcuts/shortcutTables';
import { useInterfaceStore } from '../app/interfaceStore';
import { ComboButton } from './ComboButton';
import { ResetButton } from './ResetButton';
import { SettingsSection } from './SettingsSection';
import { useComboRecorder } from './useComboRecorder';
import { usePlatformKeyLabels } from './usePlatformKeyLabels';

function ShortcutRow({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div
      role="group"
      aria-label={label}
      className="flex items-center justify-between gap-4 border-b border-foreground/5 px-4 py-2.5 last:border-b-0"
    >
      <span className="text-sm font-medium">{label}</span>
      <div className="flex items-center gap-2">{children}</div>
    </div>
  );
}

function RowList({ children, className = '' }: { children: ReactNode; className?: string }) {
  return <div className={`overflow-hidden rounded-xl border border-border bg-card/20 ${className}`}>{children}</div>;
}

function disableGlobal(id: string, label: string) {
  const store = useInterfaceStore.getState();
  store.setGlobalShortcut(id, null);
  store.showToast(`${label} global shortcut disabled`);
}

function resetAppShortcuts() {
  const store = useInterfaceStore.getState();
  store.resetAppShortcuts();
  store.showToast('App shortcuts reset to defaults');
}

export function ShortcutsSettingsPage() {
  const customShortcuts = useInterfaceStore((s) => s.customShortcuts);
  const globalShortcuts = useInterfaceStore((s) => s.globalShortcuts);
  const { recordingId, startRecording } = useComboRecorder();
  const { command, option } = usePlatformKeyLabels();
  const shown = (combo: string) => displayCombo(combo, command, option);

  return (
    <div className="flex flex-col gap-10">
      <section>
        <SettingsSection icon={Globe} title="Global System-wide Shortcuts" />
        <RowList>
          {globalShortcutTable.map(({ id, label }) => {
            const combo = globalShortcuts[id] ?? null;
            return (
              <ShortcutRow key={id} label={label}>
                {combo !== null && (
                  <button
                    type="button"
                    title="Disable this global shortcut"
                    aria-label="Disable this global shortcut"
                    onClick={() => disableGlobal(id, label)}
                    className="rounded-md p-1 text-foreground/40 transition-colors hover:bg-foreground/5 hover:text-foreground"
                  >
                    <X size={14} aria-hidden />
                  </button>
                )}
                <ComboButton
                  text={combo === null ? null : shown(combo)}
                  icon={Globe}
                  recording={recordingId === id}
                  onRecord={() => startRecording(id)}
                />
              </ShortcutRow>
            );
          })}
        </RowList>
        <div className="mt-4 flex gap-3 rounded-xl border border-primary/20 bg-primary/5 p-4 text-xs leading-relaxed text-foreground/60">
          <Info size={16} aria-hidden className="mt-0.5 shrink-0 text-primary" />
          <div>
            <div className="mb-1 font-bold text-foreground/80">About Global Shortcuts</div>
            <p>
              Global shortcuts work everywhere even when Calyphon is hidden. We recommend using {command}+{option}{' '}
              combinations.
              <br />
              Calyphon also supports native media keys (Play/Pause, Next, Previous) automatically.
            </p>
          </div>
        </div>
      </section>

      <section>
        <SettingsSection
          icon={Keyboard}
          title="App Shortcuts (When Focused)"
          action={<ResetButton label="Reset Defaults" icon={RotateCcw} onClick={resetAppShortcuts} />}
        />
        <RowList>
          {appShortcutTable.map(({ id, label, defaultCombo }) => (
            <ShortcutRow key={id} label={label}>
              <ComboButton
                text={shown(customShortcuts[id] || defaultCombo)}
                icon={Keyboard}
                recording={recordingId === id}
                onRecord={() => startRecording(id)}
              />
            </ShortcutRow>
          ))}
        </RowList>
      </section>

      <section className="opacity-60">
        <SettingsSection icon={Lock} title="Fixed App Shortcuts" />
        <RowList>
          {fixedShortcutTable.map(({ label, keyText }) => (
            <ShortcutRow key={label} label={label}>
              <span className="rounded-lg border border-border px-3 py-1.5 font-mono text-[11px] font-bold text-foreground/70">
                {shown(keyText)}
              </span>
            </ShortcutRow>
          ))}
        </RowList>
      </section>
    </div>
  );
}
