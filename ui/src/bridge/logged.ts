// A bridge call whose failure the page only logs: the label and the error go to the console, and
// the caller learns that it failed without handling the error itself.

export const FAILED: unique symbol = Symbol('failed');

/**
 * Awaits the call (a promise, or a function whose throw counts as its failure); a failure is
 * written as `console.error(label, error)` and answers FAILED.
 */
export async function logged<T>(label: string, call: Promise<T> | (() => Promise<T>)): Promise<T | typeof FAILED> {
  try {
    return await (typeof call === 'function' ? call() : call);
  } catch (error) {
    console.error(label, error);
    return FAILED;
  }
}
