"""Timings read inside the page while a list is opened: the measuring scripts install these
marks through WebDriver and read them back, so nothing in the program itself is instrumented.

`install` wraps the page's bridge handler so every message it posts is timed (the synchronous
hand-over, which includes turning the arguments into a message, and the wait for the answer),
and a list answer is kept for a separate parse timing. `watch_open` then follows one opening of
a folder: the answer arriving, the rows in the page, the next frame drawn, the first cover
loaded."""

INSTALL = """
if (!window.__marks) {
  const handler = window.webkit.messageHandlers.calyphon;
  const post = handler.postMessage.bind(handler);
  // The handler is held here: a wrapper nothing holds may be collected and made anew without
  // the timing in place.
  const marks = window.__marks = {handler, posts: [], answers: {}, lastAnswerText: null};
  handler.postMessage = (message) => {
    const sent = performance.now();
    let size = 0;
    try { size = JSON.stringify(message.args).length; } catch (e) {}
    const handedOver = performance.now();
    const promise = post(message);
    const record = {cmd: message.cmd, event: message.args && message.args.event, size, sent,
                    sync: performance.now() - handedOver};
    marks.posts.push(record);
    return promise.then((reply) => {
      record.answered = performance.now();
      if (typeof reply === 'string' && reply.length > 100000) {
        marks.lastAnswerText = reply;
        marks.answers[message.cmd] = {sent, answered: record.answered, bytes: reply.length};
      }
      return reply;
    });
  };
}
"""

# Resolves (async script) once `count` new entries are listed: the rows' time, the frame after, and
# the first cover <img> to load. All times are milliseconds from `performance.now()`.
WATCH_OPEN = """
const count = arguments[0];
const marks = window.__marks;
marks.posts = []; marks.answers = {};
// Each opening gives the entries new ids, so a list shown before does not count.
const firstId = () => document.querySelector('[data-entry-id]')?.dataset.entryId;
const before = firstId();
const listed = () => firstId() !== undefined && firstId() !== before &&
  (document.body.innerText.includes(count + ' TRACKS') || document.body.innerText.includes(count + ' Tracks'));
const result = {};
let coverWait = null;
const coverLoaded = (e) => {
  const img = e.target;
  if (img.tagName === 'IMG' && img.src.startsWith('calyphon://app/cover?') && result.cover === undefined) {
    result.cover = performance.now();
  }
};
document.addEventListener('load', coverLoaded, true);
const observer = new MutationObserver(() => {
  if (result.rows !== undefined || !listed()) return;
  result.rows = performance.now();
  result.rowsMade = document.querySelectorAll('[data-entry-id]').length;
  observer.disconnect();
  // How long the page's own thread was held at a stretch until the frame: a frame late with a
  // free page waits on the program's side.
  let tick = performance.now();
  result.longestBusy = 0;
  const probe = setInterval(() => {
    const now = performance.now();
    result.longestBusy = Math.max(result.longestBusy, now - tick);
    tick = now;
  }, 0);
  requestAnimationFrame(() => requestAnimationFrame(() => {
    clearInterval(probe);
    result.frame = performance.now();
    const start = performance.now();
    coverWait = setInterval(() => {
      const img = [...document.querySelectorAll('img')].find(i => i.src.startsWith('calyphon://app/cover?') && i.complete && i.naturalWidth > 0);
      if (img || performance.now() - start > 60000) {
        clearInterval(coverWait);
        if (result.cover === undefined && img) result.cover = performance.now();
        document.removeEventListener('load', coverLoaded, true);
        done(result);
      }
    }, 20);
  }));
});
observer.observe(document.body, {childList: true, subtree: true, characterData: true});
result.started = performance.now();
window.webkit.messageHandlers.calyphon.postMessage({cmd: 'plugin:event|emit', args: {event: 'file-opened', payload: [arguments[1]]}});
"""

PARSE = """
const text = window.__marks.lastAnswerText;
if (!text) return null;
const start = performance.now();
const value = JSON.parse(text);
const parsed = performance.now() - start;
window.__marks.lastAnswerText = null;
return {parse: parsed, entries: Array.isArray(value.ok) ? value.ok.length : null};
"""


def install(session):
    session.script(INSTALL)


def watch_open(session, folder, count):
    """One opening of `folder` through the desktop's "file-opened", timed in the page. Answers
    milliseconds after the event was sent: `answered` (the list answer in the page), `rows`,
    `frame`, `cover`, and `parse` (the answer's JSON parse on its own), the posts made meanwhile."""
    marks = session.async_script(WATCH_OPEN, count, folder)
    posts = session.script("return window.__marks.posts.map(p => ({cmd: p.cmd, event: p.event, size: p.size,"
                           " sent: p.sent, sync: p.sync, answered: p.answered}))")
    answers = session.script("return window.__marks.answers")
    parse = session.script(PARSE) or {}
    start = marks["started"]
    scan = next((a for cmd, a in answers.items() if cmd.startswith("scan_") or cmd == "load_m3u"), None)
    since = lambda t: None if t is None else t - start  # noqa: E731
    return {
        "answered": since(scan and scan["answered"]),
        "answer_bytes": scan and scan["bytes"],
        "parse": parse.get("parse"),
        "rows": since(marks.get("rows")),
        "rows_made": marks.get("rowsMade"),
        "frame": since(marks.get("frame")),
        "longest_busy": marks.get("longestBusy"),
        "cover": since(marks.get("cover")),
        "posts": [{**p, "sent": since(p["sent"]), "answered": since(p.get("answered"))} for p in posts],
    }


def describe(timing):
    """One line of the phases, in milliseconds from the event."""
    def ms(value):
        return "-" if value is None else f"{value:.0f}"
    big = [p for p in timing["posts"] if p["size"] > 100000]
    sends = ", ".join(f"{p['cmd']}{'/' + p['event'] if p['event'] else ''} {p['size'] / 1e6:.1f} MB "
                      f"(hand-over {p['sync']:.0f} ms)" for p in big) or "none"
    answered, rows = timing["answered"], timing["rows"]
    page = None if answered is None or rows is None else rows - answered
    return (f"answer in page {ms(answered)} ms ({(timing['answer_bytes'] or 0) / 1e6:.1f} MB), "
            f"its JSON parse {ms(timing['parse'])} ms, answer → rows {ms(page)} ms, rows {ms(rows)} ms, "
            f"next frame {ms(timing['frame'])} ms (page busy at most {ms(timing['longest_busy'])} ms at a stretch meanwhile), first cover {ms(timing['cover'])} ms; "
            f"large messages sent: {sends}")
