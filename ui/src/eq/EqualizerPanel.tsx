// The equaliser panel inside the artwork panel: switch, preset choice, reset, and the
// preamplifier and ten band sliders. Fixed colours apart from primary, so every theme shows it alike.
import type { ReactNode } from 'react';
import { ChevronDown, RotateCcw, X } from 'lucide-react';
import { eqBands, eqPresets } from './presets';
import { PaintedBlur } from '../views/PaintedBlur';
import { useInterfaceStore } from '../store';
import { EqSliderColumn } from './EqSliderColumn';

const act = () => useInterfaceStore.getState();
const isKnownPreset = (name: string) => eqPresets.some((p) => p.name === name);

/** The blur the panel's backdrop gets: its own 64 px over the 16 px of the layer it sits in. */
const PANEL_BLUR = Math.round(Math.hypot(64, 16));

/**
 * `backdrop` is what lies under the equaliser layer, drawn again here (lined up with the artwork
 * square, one border and the layer's padding out), blurred and tinted as the layer tints it, in
 * place of a backdrop filter, which would be blurred anew for every frame of the page's animations.
 */
export function EqualizerPanel({ backdrop }: { backdrop: ReactNode }) {
  const enabled = useInterfaceStore((s) => s.isEqEnabled);
  const preset = useInterfaceStore((s) => s.activeEqPreset);
  const gains = useInterfaceStore((s) => s.eqGains);
  const preamp = useInterfaceStore((s) => s.preampGain);

  return (
    <div className="relative h-full overflow-hidden rounded-2xl border border-white/10 p-4 shadow-large">
      <PaintedBlur radius={PANEL_BLUR} className="absolute" style={{ inset: -17 }}>
        {backdrop}
        <div className="absolute inset-0 bg-background/40" />
      </PaintedBlur>
      <div className="absolute inset-0 bg-[#020617]/70" />
      <div className="relative flex h-full flex-col">
        <div className="mb-6 flex items-center gap-2">
          <span className="mr-1 text-[10px] font-black tracking-[0.2em] text-white/30 uppercase">EQ</span>
          <button
            type="button"
            aria-pressed={enabled}
            className={`rounded-lg border px-2.5 py-1 text-[9px] font-bold uppercase transition-colors ${
              enabled
                ? 'border-primary/40 bg-primary/20 text-primary'
                : 'border-white/20 bg-white/10 text-white/40 hover:bg-white/20 hover:text-white'
            }`}
            onClick={() => void act().setEqEnabled(!enabled)}
          >
            {enabled ? 'ON' : 'OFF'}
          </button>
          <div className={`relative min-w-0 flex-1 ${enabled ? '' : 'opacity-30'}`}>
            <select
              aria-label="Preset"
              value={preset}
              disabled={!enabled}
              className={`w-full appearance-none truncate rounded-lg border [color-scheme:dark] bg-white/5 py-1 pr-6 pl-2 text-[10px] font-bold outline-none disabled:cursor-not-allowed ${
                enabled ? 'border-primary/20 text-primary' : 'border-white/10 text-white/60'
              }`}
              onChange={(e) => void act().setEqPreset(e.currentTarget.value)}
            >
              {eqPresets.map((p) => (
                <option key={p.name} value={p.name} className="bg-[#0f172a] text-white">
                  {p.name}
                </option>
              ))}
              {/* A stored name the table no longer has is still shown, but cannot be chosen again. */}
              {!isKnownPreset(preset) && (
                <option value={preset} disabled className="bg-[#0f172a] text-white">
                  {preset}
                </option>
              )}
            </select>
            <ChevronDown
              size={12.8}
              aria-hidden
              className="pointer-events-none absolute top-1/2 right-2 -translate-y-1/2 text-white/30"
            />
          </div>
          <button
            type="button"
            title="Reset to Flat"
            className="rounded-lg p-1.5 text-white/40 transition-colors hover:bg-white/10 hover:text-primary"
            onClick={() => void act().resetEq()}
          >
            <RotateCcw size={16} aria-hidden />
          </button>
          <button
            type="button"
            aria-label="Close"
            className="rounded-lg p-1.5 text-white/40 transition-colors hover:bg-white/10 hover:text-white"
            onClick={() => act().setEqOpen(false)}
          >
            <X size={16} aria-hidden />
          </button>
        </div>

        <div
          role="group"
          aria-label="Sliders"
          className={`flex min-h-0 flex-1 gap-1 px-1 transition-[opacity,filter] ${
            enabled ? '' : 'pointer-events-none opacity-20 grayscale'
          }`}
        >
          <EqSliderColumn look="preamp" label="PRE" name="Preamp" gain={preamp} onGain={(g) => void act().setPreampGain(g)} />
          {eqBands.map((band, i) => (
            <EqSliderColumn
              key={band.hz}
              look="band"
              label={band.label}
              name={`${band.hz} Hz`}
              gain={gains[i]}
              disabled={!enabled}
              onGain={(g) => void act().updateEqGain(i, g)}
            />
          ))}
        </div>
      </div>
    </div>
  );
}
