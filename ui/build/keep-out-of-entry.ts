import type { Plugin, Rolldown } from 'vite';

type OutputChunk = Rolldown.OutputChunk;

// The main window draws first, so its entry and the chunks the entry imports statically carry
// nothing of the other windows: their code comes in a chunk of its own when such a window opens.
// Fails the build when one of `modules` (paths below the page's folder) lands on that path.
export function keepOutOfEntry(modules: string[]): Plugin {
  return {
    name: 'calyphon-keep-out-of-entry',
    apply: 'build',
    generateBundle(_, bundle) {
      const chunks = Object.values(bundle).filter((c): c is OutputChunk => c.type === 'chunk');
      for (const entry of chunks.filter((c) => c.isEntry)) {
        for (const id of staticallyLoaded(entry, bundle)) {
          const found = modules.find((m) => id.replaceAll('\\', '/').endsWith('/' + m));
          if (found) this.error(`${found} is loaded with the entry ${entry.fileName}: import it dynamically`);
        }
      }
    },
  };
}

// Every module of `entry` and of the chunks it imports statically, directly or through others.
function staticallyLoaded(entry: OutputChunk, bundle: Rolldown.OutputBundle): string[] {
  const seen = new Set<string>();
  const pending = [entry.fileName];
  const ids: string[] = [];
  while (pending.length > 0) {
    const name = pending.pop()!;
    const chunk = bundle[name];
    if (seen.has(name) || chunk?.type !== 'chunk') continue;
    seen.add(name);
    ids.push(...chunk.moduleIds);
    pending.push(...chunk.imports);
  }
  return ids;
}
