// The switch and the range slider of the Appearance page.
import { sliderActionValue, sliderValueText, type LyricsSlider } from './lyricsControls';
import { useInterfaceStore } from '../app/interfaceStore';

export function SettingsSwitch({
  label,
  on,
  onChange,
}: {
  label: string;
  on: boolean;
  onChange: (on: boolean) => void;
}) {
  return (
    <label className="flex cursor-pointer items-center justify-between gap-3 text-sm font-medium">
      {label}
      <button
        type="button"
        role="switch"
        aria-checked={on}
        aria-label={label}
        onClick={() => onChange(!on)}
        className={`relative h-5 w-9 shrink-0 rounded-full transition-colors ${on ? 'bg-primary' : 'bg-foreground/15'}`}
      >
        <span
          className={`absolute top-0.5 left-0.5 h-4 w-4 rounded-full bg-white shadow transition-transform ${on ? 'translate-x-4' : ''}`}
        />
      </button>
    </label>
  );
}

export function SettingsSlider({ slider }: { slider: LyricsSlider }) {
  const value = useInterfaceStore((s) => s[slider.field]);
  return (
    <div className="flex flex-col gap-2">
      <div className="flex items-center justify-between">
        <span className="text-sm font-medium">{slider.label}</span>
        <span className="rounded-md bg-primary/10 px-2 py-0.5 font-mono text-[11px] font-bold text-primary">
          {sliderValueText(value, slider.unit)}
        </span>
      </div>
      <input
        type="range"
        aria-label={slider.label}
        min={slider.min}
        max={slider.max}
        step={slider.step}
        value={value}
        onChange={(e) => useInterfaceStore.getState()[slider.action](sliderActionValue(e.target.value, slider.unit))}
        className="w-full accent-[var(--primary)]"
      />
      <div className="flex justify-between text-[9px] font-bold tracking-wider text-foreground/30">
        <span>{slider.ends[0]}</span>
        <span>{slider.ends[1]}</span>
      </div>
    </div>
  );
}
