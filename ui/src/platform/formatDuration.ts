// Times as the player shows them: minutes and two-digit seconds, no hour field.

/** "m:ss" of whole seconds; 0, a missing or a non-finite value gives "0:00". */
export function formatClock(seconds: number | null | undefined): string {
  const whole = Number.isFinite(seconds) && (seconds as number) > 0 ? Math.floor(seconds as number) : 0;
  const minutes = Math.floor(whole / 60);
  const rest = whole % 60;
  return `${minutes}:${rest.toString().padStart(2, '0')}`;
}

/** A track's length: "--:--" when it is unknown or 0, otherwise as `formatClock`. */
export function formatDuration(seconds: number | null | undefined): string {
  if (!seconds) return '--:--';
  return formatClock(seconds);
}
