// The equaliser panel inside the artwork panel: switch, preset choice, reset, and the
// preamplifier and ten band sliders. Fixed colours apart from primary, so every theme shows it alike.
import type { ReactNode } from 'react';
import { RotateCcw, X } from 'lucide-react';
import { eqBands } from './presets';
import { useInterfaceStore } from '../app/interfaceStore';
import { EqSliderColumn } from './EqSliderColumn';
import { PresetPicker } from './PresetPicker';

const act = () => useInterfaceStore.getState();

/** The blur the panel's backdrop gets: its own 64 px over the 16 px of the layer it sits in. */
export const PANEL_BLUR = Math.round(Math.hypot(64, 16));

/**
 * `backdrop` is what lies under the equaliser layer blurred by `PANEL_BLUR`, drawn once into a
 * picture; the panel shows it lined up with the artwork square (one border and the layer's padding
 * out) and tinted as the layer tints it, in place of a backdrop filter, which would be blurred anew
 * for every frame painted over it.
 */
export function EqualizerPanel({ backdrop }: { backdrop: ReactNode }) {
  const enabled = useInterfaceStore((s) => s.isEqEnabled);
  const preset = useInterfaceStore((s) => s.activeEqPreset);
  const gains = useInterfaceStore((s) => s.eqGains);
  const preamp = useInterfaceStore((s) => s.preampGain);

  return (
    <div className="relative h-full overflow-hidden rounded-2xl border border-white/10 p-4 shadow-large">
      <div className="absolute" style={{ inset: -17 }} aria-hidden>
        {backdrop}
        <div className="absolute inset-0 bg-background/40" />
      </div>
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
          <PresetPicker value={preset} enabled={enabled} onChoose={(name) => void act().setEqPreset(name)} />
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
          <EqSliderColumn
            look="preamp"
            label="PRE"
            name="Preamp"
            gain={preamp}
            onGain={(g) => void act().setPreampGain(g)}
          />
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
