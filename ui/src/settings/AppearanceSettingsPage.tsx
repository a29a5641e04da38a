// The Appearance page: the preset themes, the custom slots and the lyrics display.
import { Check, Palette } from 'lucide-react';
import { presetThemes } from '../theme/catalog';
import { useInterfaceStore } from '../app/interfaceStore';
import { CustomThemeSlots } from './CustomThemeSlots';
import { LyricsDisplaySettings } from './LyricsDisplaySettings';
import { SettingsSection } from './SettingsSection';

function PresetThemes() {
  const active = useInterfaceStore((s) => s.activeTheme);
  return (
    <section>
      <SettingsSection icon={Palette} title="Interface Theme" />
      <div className="grid grid-cols-3 gap-3">
        {presetThemes.map(({ id, name, bg, primary }) => {
          const isActive = id === active;
          return (
            <button
              key={id}
              type="button"
              aria-pressed={isActive}
              onClick={() => useInterfaceStore.getState().setActiveTheme(id)}
              className={`group flex flex-col gap-2 rounded-xl border p-2.5 text-left transition-colors ${
                isActive ? 'border-primary ring-1 ring-primary' : 'border-border hover:bg-card/40'
              }`}
            >
              <div
                className="relative h-14 overflow-hidden rounded-lg border border-foreground/10"
                style={{ background: bg }}
              >
                <div className="absolute inset-x-0 bottom-0 h-2" style={{ background: primary }} />
                <span
                  className={`absolute top-1.5 right-1.5 flex h-5 w-5 items-center justify-center rounded-full text-white transition-opacity ${
                    isActive ? 'opacity-100' : 'opacity-0 group-hover:opacity-30'
                  }`}
                  style={{ background: primary }}
                >
                  <Check size={12} strokeWidth={3} aria-hidden />
                </span>
              </div>
              <span className={`text-xs font-semibold ${isActive ? 'text-primary' : 'text-foreground/70'}`}>
                {name}
              </span>
            </button>
          );
        })}
      </div>
    </section>
  );
}

export function AppearanceSettingsPage() {
  return (
    <div className="flex flex-col gap-10">
      <PresetThemes />
      <CustomThemeSlots />
      <LyricsDisplaySettings />
    </div>
  );
}
