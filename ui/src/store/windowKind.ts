// Which of the program's windows this page runs in, from the query key `window` of its URL.
// The value is also the document's `data-window-type` marker.
export type WindowKind = 'main' | 'settings' | 'tag-editor';

export function windowKindFromSearch(search: string): WindowKind {
  const value = new URLSearchParams(search).get('window');
  if (value === 'settings') return 'settings';
  if (value === 'tag_editor') return 'tag-editor';
  return 'main';
}

let cached: WindowKind | undefined;

/** Read once per page: the URL's query does not change while the page lives. */
export function getWindowKind(): WindowKind {
  cached ??= windowKindFromSearch(window.location.search);
  return cached;
}
