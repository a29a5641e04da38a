import { Music } from 'lucide-react';

// The first page: shows that the page loaded inside the program's window.
export function App() {
  return (
    <main className="flex h-full flex-col items-center justify-center gap-3 bg-slate-900 text-slate-100">
      <Music size={48} aria-hidden />
      <h1 className="text-2xl font-semibold">Calyphon</h1>
    </main>
  );
}
