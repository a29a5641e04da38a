// One vertical slider of the equaliser panel: its bar, knob, hover bubble and label.
import { useRef, type PointerEvent } from 'react';
import { dbToGain } from './presets';
import { dbAtPointer, fillFraction, formatDb, SLIDER_MAX_DB, SLIDER_MIN_DB, sliderDb } from './sliderScale';
import { usePointerFollower } from '../widgets/usePointerFollower';

const LOOKS = {
  preamp: {
    column: 'w-8 shrink-0 mr-2 pr-2 border-r border-white/10',
    fill: 'bg-white/20',
    knob: 'bg-white border border-white/20 shadow-soft',
    bubble: 'bg-white',
    label: 'text-[8px] uppercase tracking-[-0.05em]',
  },
  band: {
    column: 'min-w-0 flex-1',
    fill: 'bg-primary/60 shadow-[0_0_15px_color-mix(in_srgb,var(--primary)_30%,transparent)]',
    knob: 'bg-primary border border-white/10 shadow-[0_0_10px_var(--primary)]',
    bubble: 'bg-primary',
    label: 'text-[7px] whitespace-nowrap -rotate-45 translate-y-1',
  },
} as const;

interface Props {
  look: keyof typeof LOOKS;
  label: string;
  /** What the range control announces, e.g. "Preamp" or "125 Hz". */
  name: string;
  gain: number;
  disabled?: boolean;
  onGain(gain: number): void;
}

export function EqSliderColumn({ look, label, name, gain, disabled = false, onGain }: Props) {
  const style = LOOKS[look];
  const db = sliderDb(gain);
  const height = `${fillFraction(db) * 100}%`;
  const bar = useRef<HTMLDivElement>(null);
  const follow = usePointerFollower();
  const latest = useRef({ db, onGain });
  latest.current = { db, onGain };

  // The value under the pointer is the value set, from the press on: the bar is the travel, so
  // the knob stays under the pointer. The range control's own drag is held back (its travel is
  // shorter than the bar by its thumb, so the knob ran ahead of the pointer); it keeps the keyboard.
  const setFrom = (y: number) => {
    const r = bar.current?.getBoundingClientRect();
    if (!r) return;
    const next = dbAtPointer(y, r.top, r.height);
    if (next !== latest.current.db) latest.current.onGain(dbToGain(next));
  };
  const press = (e: PointerEvent<HTMLInputElement>) => {
    if (e.button !== 0 || disabled) return;
    e.preventDefault();
    e.currentTarget.focus();
    setFrom(e.clientY);
    follow({ move: (m) => setFrom(m.clientY) });
  };

  return (
    <div className={`group/column flex h-full flex-col items-center gap-3 ${style.column}`}>
      <div className="flex min-h-0 w-full flex-1 items-center justify-center">
        <div ref={bar} data-eq-bar className="relative h-full w-1 rounded-full bg-white/5">
          <div
            className={`absolute inset-x-0 bottom-0 rounded-full transition-[height] duration-75 ${style.fill}`}
            style={{ height }}
          />
          <div
            className={`absolute left-1/2 size-2.5 -translate-x-1/2 translate-y-1/2 rounded-full transition-[bottom] duration-75 ${style.knob}`}
            style={{ bottom: height }}
          >
            <span
              className={`pointer-events-none absolute bottom-[calc(100%+8px)] left-1/2 -translate-x-1/2 -rotate-45 rounded px-1 py-0.5 text-[7px] font-black whitespace-nowrap text-[#020617] opacity-0 shadow-soft-lg transition-opacity group-hover/column:opacity-100 ${style.bubble}`}
            >
              {formatDb(db)}
            </span>
          </div>
          {/* As tall as the bar, over it: where the pointer takes hold. Unseen and upright, as the
              bar is: the range control keeps only the keyboard. */}
          <input
            type="range"
            aria-label={name}
            aria-orientation="vertical"
            min={SLIDER_MIN_DB}
            max={SLIDER_MAX_DB}
            step={0.1}
            value={db}
            disabled={disabled}
            className="absolute inset-y-0 left-1/2 m-0 h-full w-4 -translate-x-1/2 cursor-pointer appearance-none opacity-0"
            onPointerDown={press}
            onMouseDown={(e) => e.preventDefault()}
            onChange={(e) => onGain(dbToGain(Number(e.currentTarget.value)))}
            onDoubleClick={() => onGain(1)}
          />
        </div>
      </div>
      <span className={`font-black text-white/20 ${style.label}`}>{label}</span>
    </div>
  );
}
