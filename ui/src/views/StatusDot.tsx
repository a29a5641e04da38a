// The title bar's status dot: it pulses while the player plays and rests while it does not.
import { useInterfaceStore } from '../app/interfaceStore';

export function StatusDot() {
  const isPlaying = useInterfaceStore((s) => s.isPlaying);
  return <span className="window-status-dot h-2.5 w-2.5 rounded-full bg-primary" data-playing={isPlaying} />;
}
