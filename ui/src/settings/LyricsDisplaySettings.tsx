// The Appearance page's lyrics section: blur, opacity, size, scale, family and outline.
import { RotateCcw, Type } from 'lucide-react';
import { useLyricsFonts } from '../lyrics/lyricsFonts';
import { askReset } from './askReset';
import { lyricsFontFamilies, lyricsSliders } from './lyricsControls';
import { useInterfaceStore } from '../app/interfaceStore';
import { SettingsSlider, SettingsSwitch } from './SettingsControls';
import { SettingsSection } from './SettingsSection';
import { ResetButton } from './ResetButton';

async function resetLyrics() {
  if (await askReset('Reset all lyrics display settings to defaults?', 'Reset Lyrics Settings')) {
    useInterfaceStore.getState().resetLyricsSettings();
  }
}

// Each choice is shown in its own family.
const FAMILIES = lyricsFontFamilies.map(({ value }) => value);

export function LyricsDisplaySettings() {
  useLyricsFonts(FAMILIES);
  const family = useInterfaceStore((s) => s.lyricsFontFamily);
  const outline = useInterfaceStore((s) => s.lyricsOutlineEnabled);
  const act = useInterfaceStore.getState;

  return (
    <section>
      <SettingsSection
        icon={Type}
        title="Lyrics Display"
        action={<ResetButton label="Reset Settings" icon={RotateCcw} onClick={() => void resetLyrics()} />}
      />
      <p className="-mt-2 mb-5 text-xs text-foreground/50">Customize lyrics look and feel</p>
      <div className="grid grid-cols-2 gap-8 rounded-2xl border border-border bg-card/20 p-5">
        <div className="flex flex-col gap-6">
          <SettingsSlider slider={lyricsSliders.blur} />
          <SettingsSlider slider={lyricsSliders.opacity} />
        </div>
        <div className="flex flex-col gap-6">
          <SettingsSlider slider={lyricsSliders.fontSize} />
          <SettingsSlider slider={lyricsSliders.inactiveScale} />
          <div className="flex flex-col gap-2">
            <span className="text-sm font-medium">Font Family</span>
            <div className="grid grid-cols-2 gap-2">
              {lyricsFontFamilies.map(({ value, label }) => (
                <button
                  key={value}
                  type="button"
                  aria-pressed={value === family}
                  onClick={() => act().setLyricsFontFamily(value)}
                  title={label}
                  // Wraps rather than cuts, and only between words: "Noto Sans KR (한국어)" stays
                  // readable at every width, and "(简体中文)" is one word, not four break points. The
                  // narrow side padding leaves the longest word, "JetBrains", room at the least width.
                  style={{
                    fontFamily: `'${value}', var(--font-cjk), sans-serif`,
                    wordBreak: 'keep-all',
                    overflowWrap: 'normal',
                  }}
                  className={`rounded-lg border px-1 py-1.5 text-xs leading-tight transition-colors ${
                    value === family
                      ? 'border-primary bg-primary/10 text-primary'
                      : 'border-border text-foreground/60 hover:bg-foreground/5 hover:text-foreground'
                  }`}
                >
                  {label}
                </button>
              ))}
            </div>
          </div>
          <SettingsSwitch
            label="Enable Outline"
            on={outline}
            onChange={() => act().setLyricsOutlineEnabled(!outline)}
          />
          {outline && (
            <>
              <SettingsSlider slider={lyricsSliders.outlineWidth} />
              <SettingsSlider slider={lyricsSliders.outlineAlpha} />
            </>
          )}
        </div>
      </div>
    </section>
  );
}
