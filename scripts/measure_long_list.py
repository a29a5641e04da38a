"""The cases of measure-long-list: one folder of many entries opened through the desktop's
"file-opened", then, with it listed and paused, "time-update" to screen and the frame interval
while the list scrolls; memory per process before and after. Timings are read in the page."""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import page_marks  # noqa: E402
from process_tree import memory_by_process  # noqa: E402
from webdriver import Session, check, end_program, exit_recording_wrapper  # noqa: E402

binary, scratch, folder, count = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])

# Each sample sends one "time-update" and waits until the page has changed and laid out what it
# shows, then for a frame, so the samples do not queue behind each other. `route` "bridge" sends it
# through the program (as the engine's events come), "page" hands it to the page's listeners.
TIME_UPDATES = """
const [route, samples] = [arguments[0], arguments[1]];
const times = [];
let second = 30;
function one() {
  if (times.length === samples) return done(times);
  second += 1;
  let start;
  const observer = new MutationObserver(() => {
    observer.disconnect();
    document.body.getBoundingClientRect();
    times.push(performance.now() - start);
    requestAnimationFrame(() => setTimeout(one, 30));
  });
  observer.observe(document.body, {subtree: true, childList: true, characterData: true, attributes: true});
  start = performance.now();
  if (route === 'page') window.__calyphon.deliver('time-update', second);
  else window.webkit.messageHandlers.calyphon.postMessage({cmd: 'plugin:event|emit', args: {event: 'time-update', payload: second}});
}
one();
"""

# A change of one word in the page and the frame that shows it: what any change costs to reach
# the screen, list or not.
SMALL_CHANGE = """
const mark = document.createElement('div');
mark.style.cssText = 'position:fixed;left:0;top:0;font-size:1px;opacity:0.01;pointer-events:none';
const start = performance.now();
mark.textContent = 'x';
document.body.appendChild(mark);
requestAnimationFrame(() => requestAnimationFrame(() => { mark.remove(); done(performance.now() - start); }));
"""

# Calls step() once a frame for `seconds` and hands the intervals between frames to finish().
FRAME_LOOP = """
function everyFrame(seconds, step, finish) {
  const intervals = [];
  let last = null;
  const end = performance.now() + seconds * 1000;
  function frame(now) {
    if (last !== null) intervals.push(now - last);
    last = now;
    step(intervals.length);
    if (now < end) requestAnimationFrame(frame);
    else finish(intervals);
  }
  requestAnimationFrame(frame);
}
"""

# The intervals between frames while one small mark moves each frame, for `seconds`: the frame
# rate the page gets with nothing else changing.
FRAMES = FRAME_LOOP + """
const mark = document.createElement('div');
mark.style.cssText = 'position:fixed;left:0;top:0;width:2px;height:2px;opacity:0.01;pointer-events:none';
document.body.appendChild(mark);
everyFrame(arguments[0], (n) => { mark.style.transform = `translateX(${n % 10}px)`; },
           (intervals) => { mark.remove(); done(intervals); });
"""

# Scrolls the list by three rows a frame for `seconds` and answers the intervals between frames.
SCROLL = FRAME_LOOP + """
const row = document.querySelector('[data-entry-id]');
const view = row.parentElement.parentElement;
const step = 3 * row.offsetHeight;
everyFrame(arguments[0], () => { view.scrollTop += step; },
           (intervals) => done({intervals, rowsMade: document.querySelectorAll('[data-entry-id]').length, scrollTop: view.scrollTop}));
"""


def show_memory(label, mem, base=None):
    parts = []
    for name, (rss, pss) in mem.items():
        grown = f" (+{rss - base[name][0]:.0f})" if base and name in base else ""
        parts.append(f"{name} {rss:.0f}/{pss:.0f}{grown}")
    print(f"memory {label} (RSS/PSS MiB): " + ", ".join(parts), flush=True)


def spread(values):
    ordered = sorted(values)
    return (f"median {statistics.median(ordered):.1f} ms, p95 {ordered[int(len(ordered) * 0.95)]:.1f} ms, "
            f"max {ordered[-1]:.1f} ms over {len(ordered)}")


session = Session(exit_recording_wrapper(scratch, binary))
try:
    session.post("/timeouts", {"script": 900000})
    session.wait_for_page("main")
    pid = int(open(os.path.join(scratch, "program.pid")).read())
    page_marks.install(session)
    time.sleep(2)
    idle = memory_by_process(pid)
    show_memory("idle, empty playlist", idle)

    print(f"a small change to the next frame, empty playlist: {session.async_script(SMALL_CHANGE):.0f} ms", flush=True)
    print(f"frames with nothing but a small mark moving, empty playlist: {spread(session.async_script(FRAMES, 2))}", flush=True)
    # Twice: the first opening also pays for what the page does once (the first cover, the first
    # playing row's animation).
    for opening in ("first", "second"):
        timing = page_marks.watch_open(session, folder, count)
        check(timing["rows"] is not None, f"the {count} entries were not listed: {timing}")
        print(f"{count} entries opened ({opening} time): " + page_marks.describe(timing), flush=True)
        answered, frame = timing["answered"], timing["frame"]
        if answered is not None and frame is not None:
            print(f"  entries on screen {frame - answered:.0f} ms after the scan answered", flush=True)
        time.sleep(2)
    session.invoke("set_playback_state", {"play": False})
    time.sleep(3)
    show_memory(f"{count} entries listed, paused", memory_by_process(pid), idle)

    print(f"a small change to the next frame, {count} entries listed: {session.async_script(SMALL_CHANGE):.0f} ms", flush=True)
    for route in ("bridge", "page"):
        times = session.async_script(TIME_UPDATES, route, 40)
        print(f"time-update to screen ({route}): {spread(times)}", flush=True)
    print(f"frames with nothing but a small mark moving, {count} entries listed: {spread(session.async_script(FRAMES, 2))}", flush=True)
    scroll = session.async_script(SCROLL, 3)
    print(f"scrolling: frame interval {spread(scroll['intervals'])}; rows made {scroll['rowsMade']}, "
          f"scrolled to {scroll['scrollTop']:.0f} px", flush=True)
    show_memory("after scrolling", memory_by_process(pid), idle)
    check(not os.path.exists(os.path.join(scratch, "program.exit")), "the program ended")
finally:
    session.close()
    end_program(scratch)
