// The main window's own title bar: a handle to drag the frameless window by, with the product's
// name and the window buttons.
import type { MouseEvent } from 'react';
import { Minimize2, Minus, X } from 'lucide-react';
import { useInterfaceStore } from '../app/interfaceStore';
import { closeWindow, minimizeWindow } from '../window/mainWindow';
import { switchLayoutByClick } from './layoutSwitchClick';
import { StatusDot } from './StatusDot';
import { useWindowDragHandle } from './useWindowDragHandle';

const onButton = (e: MouseEvent) => (e.target as Element).closest('button') !== null;

const BUTTON =
  'flex h-6 w-6 items-center justify-center rounded-md text-foreground/40 transition-colors hover:text-foreground';

export function TitleBar() {
  const isCompact = useInterfaceStore((s) => s.isCompact);
  const act = useInterfaceStore.getState;
  const dragHandle = useWindowDragHandle('button');

  return (
    <header
      className="relative z-10 flex h-8 shrink-0 cursor-default items-center justify-between border-b border-border bg-background px-3 select-none"
      onPointerDown={dragHandle}
      onDoubleClick={(e) => {
        if (!onButton(e)) act().setCompact(!act().isCompact);
      }}
    >
      <div className="pointer-events-none flex items-center gap-2">
        <StatusDot />
        <span className="text-[10px] font-bold tracking-widest text-foreground/40 uppercase">Calyphon</span>
      </div>
      <div className="flex items-center gap-1">
        {!isCompact && (
          <button type="button" title="Compact Mode" className={BUTTON} onClick={() => switchLayoutByClick(true)}>
            <Minimize2 size={12} />
          </button>
        )}
        <button type="button" aria-label="Minimize" className={BUTTON} onClick={minimizeWindow}>
          <Minus size={12} />
        </button>
        <button
          type="button"
          aria-label="Close"
          className={`${BUTTON} hover:bg-red-500 hover:text-white`}
          onClick={closeWindow}
        >
          <X size={12} />
        </button>
      </div>
    </header>
  );
}
