// The preset selector of the equaliser panel: a list the page draws itself, white on #0f172a.
// (A native select's open list is the toolkit's own popup, which the page's colours never reach.)
// Worked by pointer or keyboard: Enter, Space or the arrows open it, the arrows, Home and End move
// through it, Enter or Space choose, Escape or Tab close it; letters go to the preset they start
// ("j" Jazz), in the open list as on the closed selector, which then chooses it as a select does.
import { useEffect, useId, useRef, useState, type KeyboardEvent } from 'react';
import { ChevronDown } from 'lucide-react';
import { eqPresets } from './presets';
import { createTypeAhead, typedRow } from './typeAhead';

interface Props {
  value: string;
  enabled: boolean;
  onChoose(name: string): void;
}

const NAMES = eqPresets.map((p) => p.name);

export function PresetPicker({ value, enabled, onChoose }: Props) {
  const [open, setOpen] = useState(false);
  const [highlight, setHighlight] = useState(0);
  const root = useRef<HTMLDivElement>(null);
  const listId = useId();
  const [typeAhead] = useState(createTypeAhead);

  useEffect(() => {
    if (!open) return;
    const onPress = (e: PointerEvent) => !root.current?.contains(e.target as Node) && setOpen(false);
    window.addEventListener('pointerdown', onPress, true);
    return () => window.removeEventListener('pointerdown', onPress, true);
  }, [open]);
  useEffect(() => {
    if (!enabled) setOpen(false);
  }, [enabled]);

  const show = () => {
    setHighlight(Math.max(0, NAMES.indexOf(value)));
    setOpen(true);
  };
  const choose = (name: string) => {
    setOpen(false);
    onChoose(name);
  };

  const onKeyDown = (e: KeyboardEvent) => {
    const moves: Record<string, (i: number) => number> = {
      ArrowDown: (i) => Math.min(i + 1, NAMES.length - 1),
      ArrowUp: (i) => Math.max(i - 1, 0),
      Home: () => 0,
      End: () => NAMES.length - 1,
    };
    if (!e.ctrlKey && !e.altKey && !e.metaKey && typeAhead.takes(e.key, e.timeStamp)) {
      e.preventDefault();
      const row = typedRow(NAMES, typeAhead.type(e.key, e.timeStamp), open ? highlight : NAMES.indexOf(value));
      if (row < 0) return;
      if (open) setHighlight(row);
      else onChoose(NAMES[row]);
      return;
    }
    if (!open) {
      if (['Enter', ' ', 'ArrowDown', 'ArrowUp'].includes(e.key)) {
        e.preventDefault();
        show();
      }
      return;
    }
    if (moves[e.key]) {
      e.preventDefault();
      setHighlight(moves[e.key]);
    } else if (e.key === 'Enter' || e.key === ' ') {
      e.preventDefault();
      choose(NAMES[highlight]);
    } else if (e.key === 'Escape' || e.key === 'Tab') {
      if (e.key === 'Escape') e.preventDefault();
      setOpen(false);
    }
  };

  return (
    <div ref={root} className={`relative min-w-0 flex-1 ${enabled ? '' : 'opacity-30'}`}>
      <button
        type="button"
        role="combobox"
        aria-label="Preset"
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={listId}
        aria-activedescendant={open ? `${listId}-${highlight}` : undefined}
        disabled={!enabled}
        onClick={() => (open ? setOpen(false) : show())}
        onKeyDown={onKeyDown}
        className={`w-full truncate rounded-lg border bg-white/5 py-1 pr-6 pl-2 text-left text-[10px] font-bold outline-none focus-visible:ring-1 focus-visible:ring-primary/60 disabled:cursor-not-allowed ${
          enabled ? 'border-primary/20 text-primary' : 'border-white/10 text-white/60'
        }`}
      >
        {value}
      </button>
      <ChevronDown
        size={12.8}
        aria-hidden
        className="pointer-events-none absolute top-1/2 right-2 -translate-y-1/2 text-white/30"
      />
      {open && (
        <ul
          id={listId}
          role="listbox"
          aria-label="Presets"
          className="absolute inset-x-0 top-[calc(100%+4px)] z-20 overflow-hidden rounded-lg border border-white/10 bg-[#0f172a] py-1 shadow-large"
        >
          {NAMES.map((name, i) => (
            <li
              key={name}
              id={`${listId}-${i}`}
              role="option"
              aria-selected={name === value}
              // The press would take the focus from the button, and with it the keyboard.
              onPointerDown={(e) => e.preventDefault()}
              onPointerEnter={() => setHighlight(i)}
              onClick={() => choose(name)}
              className={`cursor-pointer truncate px-2 py-1 text-[10px] font-bold text-white ${
                i === highlight ? 'bg-white/15' : ''
              } ${name === value ? 'text-primary' : ''}`}
            >
              {name}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
