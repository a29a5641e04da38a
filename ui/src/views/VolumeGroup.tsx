// Speaker symbol and volume track; takes the free width of the bottom row.
import { useState } from 'react';
import { Volume2 } from 'lucide-react';
import { logged } from '../bridge';
import { useInterfaceStore } from '../app/interfaceStore';
import { useReleaseAnywhere } from '../widgets/usePointerFollower';
import { useRecentChange } from './useVolumeHighlight';

export function VolumeGroup() {
  const volume = useInterfaceStore((s) => s.volume);
  const [hovered, setHovered] = useState(false);
  const [held, setHeld] = useState(false);
  const changed = useRecentChange(volume);
  // A release outside the slider ends the hold too.
  const followPress = useReleaseAnywhere(() => setHeld(false));
  const active = hovered || held || changed;

  return (
    <div
      className="flex min-w-0 flex-1 items-center gap-3"
      data-active={active}
      onPointerEnter={() => setHovered(true)}
      onPointerLeave={() => setHovered(false)}
    >
      <Volume2
        size={14}
        aria-hidden
        className={`shrink-0 transition-colors duration-200 ${active ? 'text-primary' : 'text-foreground/40'}`}
      />
      <div
        className={`range-track relative h-1 flex-1 origin-left rounded-full bg-foreground/10 transition-[opacity,scale] duration-200 ${
          active ? 'scale-x-100 opacity-100' : 'scale-x-[0.98] opacity-45'
        }`}
      >
        <div
          className={`absolute inset-y-0 left-0 rounded-full ${active ? 'bg-primary' : 'bg-foreground/30'}`}
          style={{ width: `${volume * 100}%` }}
        />
        <input
          type="range"
          aria-label="Volume"
          className="range-overlay"
          min={0}
          max={1}
          step={0.01}
          value={volume}
          onChange={(e) => {
            void logged('Failed to set volume:', useInterfaceStore.getState().setVolume(Number(e.currentTarget.value)));
          }}
          onPointerDown={() => {
            followPress();
            setHeld(true);
          }}
        />
      </div>
    </div>
  );
}
