// The three custom theme slots: a card to pick each, and the editor of the active one.
import { Layers, RotateCcw } from 'lucide-react';
import { askReset } from './askReset';
import { customThemeSlots } from '../theme/catalog';
import { derivePalette } from '../theme/palette';
import { useInterfaceStore } from '../app/interfaceStore';
import type { CustomTheme } from '../store/types';
import { ResetButton } from './ResetButton';
import { SettingsSection } from './SettingsSection';
import { SettingsSwitch } from './SettingsControls';

const ADVANCED: { label: string; key: 'card' | 'border' | 'foreground' | 'accent' }[] = [
  { label: 'Player BG', key: 'card' },
  { label: 'Border', key: 'border' },
  { label: 'Text', key: 'foreground' },
  { label: 'Accent', key: 'accent' },
];

function ColourRow(props: {
  label: string;
  value: string;
  text: string;
  onChange: (v: string) => void;
  onReset?: () => void;
}) {
  return (
    <div className="flex items-center gap-3">
      <input
        type="color"
        aria-label={props.label}
        value={props.value}
        onChange={(e) => props.onChange(e.target.value)}
        className="h-8 w-8 shrink-0 cursor-pointer rounded-lg border border-border bg-transparent"
      />
      <div className="min-w-0">
        <div className="flex items-center gap-1 text-xs font-medium">
          {props.label}
          {props.onReset && (
            <button
              type="button"
              aria-label={`Reset ${props.label}`}
              onClick={props.onReset}
              className="text-foreground/40 hover:text-foreground"
            >
              <RotateCcw size={10} />
            </button>
          )}
        </div>
        <div className="font-mono text-[10px] text-foreground/40 uppercase">{props.text}</div>
      </div>
    </div>
  );
}

function SlotEditor({ slot }: { slot: CustomTheme | undefined }) {
  const primary = useInterfaceStore((s) => s.customPrimaryColor);
  const background = useInterfaceStore((s) => s.customBackgroundColor);
  const act = useInterfaceStore.getState;
  const derived = derivePalette(slot?.bg ?? background, slot?.primary ?? primary);
  return (
    <div className="flex flex-col gap-4 pt-3">
      <SettingsSwitch
        label="Advanced"
        on={slot?.isAdvanced === true}
        onChange={(on) => act().setShowAdvancedTheme(on)}
      />
      <div className="grid grid-cols-2 gap-3">
        <ColourRow
          label="Background"
          value={background}
          text={background}
          onChange={(v) => act().setCustomBackgroundColor(v)}
        />
        <ColourRow label="Primary" value={primary} text={primary} onChange={(v) => act().setCustomPrimaryColor(v)} />
        {slot?.isAdvanced &&
          ADVANCED.map(({ label, key }) => {
            const own = slot[key];
            return (
              <ColourRow
                key={key}
                label={label}
                value={own || derived[key]}
                text={own || 'AUTO'}
                onChange={(v) => act().setCustomThemeProperty(key, v)}
                onReset={own ? () => act().setCustomThemeProperty(key, '') : undefined}
              />
            );
          })}
      </div>
    </div>
  );
}

function Preview({ bg, primary }: { bg: string; primary: string }) {
  return (
    <div className="relative h-12 overflow-hidden rounded-lg border border-foreground/10" style={{ background: bg }}>
      <div className="absolute inset-x-0 bottom-0 h-2" style={{ background: primary }} />
    </div>
  );
}

async function resetSlots() {
  if (await askReset('Reset all custom theme slots to defaults?', 'Reset Custom Themes')) {
    useInterfaceStore.getState().resetCustomThemes();
  }
}

export function CustomThemeSlots() {
  const active = useInterfaceStore((s) => s.activeTheme);
  const slots = useInterfaceStore((s) => s.customThemes);
  return (
    <section>
      <SettingsSection
        icon={Layers}
        title="Custom Slots"
        action={<ResetButton label="Reset Custom Themes" icon={RotateCcw} onClick={() => void resetSlots()} />}
      />
      <div className="grid grid-cols-3 items-start gap-3">
        {customThemeSlots.map(({ id, name }) => {
          const slot = slots[id];
          const preview = <Preview bg={slot?.bg ?? '#0f172a'} primary={slot?.primary ?? '#38bdf8'} />;
          if (id !== active) {
            return (
              <button
                key={id}
                type="button"
                onClick={() => useInterfaceStore.getState().setActiveTheme(id)}
                className="flex flex-col gap-2 rounded-xl border border-border bg-card/20 p-2.5 text-left transition-colors hover:bg-card/40"
              >
                {preview}
                <span className="text-xs font-semibold text-foreground/70">{name}</span>
              </button>
            );
          }
          return (
            <div
              key={id}
              aria-label={`${name} editor`}
              className="col-span-2 rounded-xl border border-primary bg-card/30 p-3"
            >
              {preview}
              <div className="mt-2 text-xs font-semibold text-primary">{name}</div>
              <SlotEditor slot={slot} />
            </div>
          );
        })}
      </div>
    </section>
  );
}
