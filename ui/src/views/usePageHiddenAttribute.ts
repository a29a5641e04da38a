// data-page-hidden on the document while the window is minimised or hidden, so that the
// stylesheet stops every animation nobody can see.
import { useEffect } from 'react';

export function usePageHiddenAttribute(): void {
  useEffect(() => {
    const root = document.documentElement;
    const follow = () => root.setAttribute('data-page-hidden', String(document.visibilityState === 'hidden'));
    follow();
    document.addEventListener('visibilitychange', follow);
    return () => document.removeEventListener('visibilitychange', follow);
  }, []);
}
