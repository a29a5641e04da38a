// The main window answers files dragged onto it; the other windows install nothing.
import { useInterfaceStore } from '../app/interfaceStore';
import { useListeners } from '../widgets/useListeners';
import { listenToDragDrop } from './dragDrop';

export function useDragDropListeners(enabled: boolean): void {
  useListeners(() => listenToDragDrop(useInterfaceStore), enabled);
}
