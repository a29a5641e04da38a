// The state one seek bar keeps: the dragged value, the seek throttle, the bar's width, and what it
// shows.
import { useEffect, useMemo, useState } from 'react';
import { useInterfaceStore } from '../app/interfaceStore';
import { createSeekGesture, seekMax } from './seekGesture';
import { shownFillPercent, shownPosition } from './shownPosition';

export interface SeekBar {
  value: number;
  max: number;
  fillPercent: number;
  /** The drawn track's width in device pixels, 0 until it is measured. */
  pixels: number;
  /** Takes the drawn track, whose width decides which positions show alike. */
  trackRef(track: HTMLElement | null): void;
  onChange(value: number): void;
  onRelease(): void;
}

/** The width of `track` in device pixels, followed as it changes; 0 until it is measured. */
function useDevicePixelWidth(): [number, (track: HTMLElement | null) => void] {
  const [pixels, setPixels] = useState(0);
  const [track, setTrack] = useState<HTMLElement | null>(null);
  useEffect(() => {
    if (!track) return;
    const measure = () => setPixels(Math.round(track.getBoundingClientRect().width * window.devicePixelRatio));
    measure();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(measure);
    observer.observe(track);
    return () => observer.disconnect();
  }, [track]);
  return [pixels, setTrack];
}

export function useSeekBar(): SeekBar {
  const duration = useInterfaceStore((s) => s.currentTrack?.duration);
  const [pixels, trackRef] = useDevicePixelWidth();
  // Without a track the bar rests at its start, whatever position was last reported. Only a change
  // the bar or its clock can show renders anew.
  const position = useInterfaceStore((s) => (s.currentTrack ? shownPosition(s.currentTime, duration, pixels) : 0));
  const [dragged, setDragged] = useState<number | null>(null);
  const gesture = useMemo(
    () => createSeekGesture((seconds) => useInterfaceStore.getState().seekTo(seconds), setDragged),
    [],
  );
  const value = dragged ?? position;
  return {
    value,
    max: seekMax(duration),
    fillPercent: shownFillPercent(value, duration, pixels),
    pixels,
    trackRef,
    onChange: (next: number) => gesture.change(next),
    onRelease: () => void gesture.release(),
  };
}
