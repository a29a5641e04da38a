// The state one seek bar keeps: the dragged value, the seek throttle, and what it shows.
import { useMemo, useState } from 'react';
import { useInterfaceStore } from '../store';
import { createSeekGesture, seekFillPercent, seekMax } from './seekGesture';

export interface SeekBar {
  value: number;
  max: number;
  fillPercent: number;
  onChange(value: number): void;
  onRelease(): void;
}

export function useSeekBar(): SeekBar {
  // Without a track the bar rests at its start, whatever position was last reported.
  const currentTime = useInterfaceStore((s) => (s.currentTrack ? s.currentTime : 0));
  const duration = useInterfaceStore((s) => s.currentTrack?.duration);
  const [dragged, setDragged] = useState<number | null>(null);
  const gesture = useMemo(() => createSeekGesture((seconds) => useInterfaceStore.getState().seekTo(seconds), setDragged), []);
  const value = dragged ?? currentTime;
  return {
    value,
    max: seekMax(duration),
    fillPercent: seekFillPercent(value, duration),
    onChange: (next: number) => gesture.change(next),
    onRelease: () => void gesture.release(),
  };
}
