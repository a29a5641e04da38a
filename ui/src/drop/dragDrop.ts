// Files dragged over the main window: the drag fields of the store tell the overlay what to
// show, and a drop loads the files into the zone it landed on.
import { invoke, listen, logged, windowOf, type UnlistenFn } from '../bridge';
import { applyResolved, type DropStore } from './applyResolved';
import { zoneAt } from './dropZone';
import { resolveDrop } from './resolveTracks';

/** What the shell sends with enter, over and drop; positions in physical px of the content. */
export interface DragPayload {
  paths?: string[];
  position?: { x: number; y: number };
}

export interface WindowMeasure {
  /** Logical inner height. */
  height: number;
  scale: number;
}

export interface DragDropDeps {
  measure: () => Promise<WindowMeasure>;
  screenHeight: () => number;
}

async function measureMainWindow(): Promise<WindowMeasure> {
  const main = windowOf('main');
  const [size, reported] = await Promise.all([main.innerSize(), main.scaleFactor()]);
  const scale = reported > 0 ? reported : 1;
  return { height: size.height / scale, scale };
}

const defaultDeps: DragDropDeps = {
  measure: measureMainWindow,
  screenHeight: () => window.screen.height,
};

export function createDragDropHandler(store: DropStore, deps: DragDropDeps = defaultDeps) {
  const s = () => store.getState();
  let kept: WindowMeasure = { height: 0, scale: 1 };
  // Every enter, leave and drop starts a new drag: a validity answer meant for an earlier drag
  // must not mark this one valid or invalid.
  let drag = 0;

  const zoneOf = (payload: DragPayload | null) => {
    const { isCompact, isPlaylistOpen } = s();
    return zoneAt(payload?.position?.y ?? 0, { isCompact, isPlaylistOpen, ...kept, screenHeight: deps.screenHeight() });
  };

  return {
    async enter(payload: DragPayload | null) {
      const mine = ++drag;
      s().setDragState(true, false, null);
      const measured = deps.measure().then(
        (m) => void (kept = m),
        () => {}, // a failed measurement keeps the last one
      );
      try {
        const playable = await invoke<boolean>('check_playable_media', { paths: payload?.paths ?? [] });
        if (mine === drag && s().isDragging) s().setDragState(true, playable === true, s().dragHoverZone);
      } catch {
        // no answer: the drag stays invalid
      }
      await measured;
    },

    over(payload: DragPayload | null) {
      const zone = zoneOf(payload);
      if (zone !== s().dragHoverZone) s().setDragState(true, s().dragValid, zone);
    },

    leave() {
      drag++;
      s().setDragState(false, false, null);
    },

    async drop(payload: DragPayload | null) {
      const valid = s().dragValid;
      drag++;
      s().setDragState(false, false, null);
      const paths = payload?.paths ?? [];
      if (!valid || paths.length === 0) return;
      const zone = zoneOf(payload);
      await logged('Failed to parse drop', async () => applyResolved(store, await resolveDrop(paths, zone), zone));
    },
  };
}

/** The main window's four drag events, answered by one handler. */
export async function listenToDragDrop(store: DropStore, deps?: DragDropDeps): Promise<UnlistenFn> {
  const handler = createDragDropHandler(store, deps);
  const offs = await Promise.all([
    listen<DragPayload>('calyphon://drag-enter', ({ payload }) => void handler.enter(payload)),
    listen<DragPayload>('calyphon://drag-over', ({ payload }) => handler.over(payload)),
    listen<DragPayload>('calyphon://drag-drop', ({ payload }) => void handler.drop(payload)),
    listen('calyphon://drag-leave', () => handler.leave()),
  ]);
  return () => offs.forEach((off) => off());
}
