// One playlist entry: a click plays it, a vertical drag moves it, a right click opens its menu.
// The list places the row (every row has the same height) and runs the drag; the row reports the
// press that may start one.
import { memo, useRef, type MouseEvent, type PointerEvent } from 'react';
import { logged } from '../bridge';
import { formatDuration } from '../platform/formatDuration';
import { invokeMenuCommand, recentlyClosedMenu } from '../platform/menu';
import { useInterfaceStore } from '../app/interfaceStore';
import type { PlaylistEntry } from '../store/types';
import { LevelMeter } from './LevelMeter';
import { isClick, playEntry, type Point } from './rowPress';

const CURRENT =
  'border-l-primary bg-accent shadow-[inset_10px_0_20px_-10px_color-mix(in_srgb,var(--primary)_10%,transparent)]';
const OTHER = 'border-l-transparent hover:bg-foreground/5';
// A dragged row passes over the others, so it gets an opaque ground (the current row's
// translucent accent laid over the card) and is lifted above them. It follows the pointer at
// once; the others slide to their new places.
const DRAGGED = 'z-10 shadow-soft-lg';
const SLIDING = 'transition-[color,background-color,border-color,transform] duration-150';
const DRAGGED_GROUND = { current: 'linear-gradient(var(--accent), var(--accent)), var(--card)', other: 'var(--card)' };

export interface PlaylistRowProps {
  entry: PlaylistEntry;
  index: number;
  /** Pixels from the top of the list's content. */
  top: number;
  isCurrent: boolean;
  /** Only the current row shows playing, so the others need not draw again when it changes. */
  showsPlaying: boolean;
  isDragged: boolean;
  onPress(id: string, index: number, point: Point): void;
}

export const PlaylistRow = memo(function PlaylistRow({
  entry,
  index,
  top,
  isCurrent,
  showsPlaying,
  isDragged,
  onPress,
}: PlaylistRowProps) {
  const press = useRef<Point | null>(null);

  const onPointerDown = (e: PointerEvent) => {
    if (e.button !== 0) return;
    press.current = { x: e.clientX, y: e.clientY };
    onPress(entry.id, index, press.current);
  };
  const onPointerUp = (e: PointerEvent) => {
    const start = press.current;
    press.current = null;
    if (!start || e.button !== 0) return;
    // A click that closed a native menu is the menu's, not the row's.
    if (isClick(start, { x: e.clientX, y: e.clientY }) && !recentlyClosedMenu())
      void logged('Failed to play entry:', playEntry(useInterfaceStore, index));
  };
  const onContextMenu = (e: MouseEvent) => {
    e.preventDefault();
    e.stopPropagation();
    void invokeMenuCommand('show_track_context_menu', { index, name: entry.name });
  };

  return (
    <div
      data-entry-id={entry.id}
      aria-current={isCurrent ? 'true' : undefined}
      className={`absolute inset-x-0 top-0 flex cursor-grab items-center gap-3 border-l-2 px-3 py-2 active:cursor-grabbing ${isCurrent ? CURRENT : OTHER} ${isDragged ? DRAGGED : SLIDING}`}
      style={{
        transform: `translateY(${top}px)`,
        background: isDragged ? (isCurrent ? DRAGGED_GROUND.current : DRAGGED_GROUND.other) : undefined,
      }}
      onPointerDown={onPointerDown}
      onPointerUp={onPointerUp}
      onContextMenu={onContextMenu}
    >
      <span
        className={`w-4 shrink-0 text-right text-[10px] font-bold tabular-nums ${isCurrent ? 'text-accent-foreground' : 'text-foreground/40'}`}
      >
        {showsPlaying ? <LevelMeter /> : index + 1}
      </span>
      <span className="flex min-w-0 flex-1 flex-col">
        <span className={`truncate text-[11px] font-bold ${isCurrent ? 'text-primary' : 'text-foreground'}`}>
          {entry.name}
        </span>
        <span
          className={`truncate text-[9px] tracking-tight uppercase ${isCurrent ? 'text-accent-foreground-muted' : 'text-foreground/12'}`}
        >
          {entry.artist || 'Unknown Artist'}
        </span>
      </span>
      <span
        className={`shrink-0 text-[10px] font-bold tabular-nums ${isCurrent ? 'text-accent-foreground-muted' : 'text-foreground/40'}`}
      >
        {formatDuration(entry.duration)}
      </span>
    </div>
  );
});
