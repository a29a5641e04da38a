"""The program under a heavy user's load, or a long run of one kind of work, with the memory of the
program and of its web process sampled along the way (see measure-load-memory)."""
import json
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from process_tree import rss_pss_kib, web_process  # noqa: E402
from webdriver import Session, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, mode, minutes, interval = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
music = sys.argv[6]
tracks = {}  # by format, in the order of the formats' names
for name in sorted(os.listdir(music)):
    tracks.setdefault(name.rsplit(".", 1)[1], []).append(os.path.join(music, name))
every_track = [path for paths in tracks.values() for path in paths]

# The load: WORKERS loops in the page, each calling the bridge as the page's own `invoke` does,
# waiting for the answer and pacing itself to its share of RATE calls a second. What it keeps is
# fixed in size (counters and a histogram of answer times), so the load itself does not grow.
LOAD = r"""
const [tracks, workers, rate, trackEvery, only, except] = arguments;
const post = (cmd, args) => window.webkit.messageHandlers.calyphon.postMessage({cmd, args});
const load = window.__load = {calls: 0, answered: 0, refused: 0, thrown: 0, trackChanges: 0,
                              slowest: 0, histogram: new Uint32Array(2001), reasons: {}, stop: false};
const pick = (list) => list[Math.floor(Math.random() * list.length)];
const commands = [
  [25, 'seek_track', () => ({seconds: Math.random() * 50})],
  [20, 'set_playback_state', () => ({play: Math.random() < 0.6})],
  [12, 'get_playback_status', () => ({})],
  [10, 'set_volume', () => ({volume: Math.random()})],
  [10, 'update_eq', () => ({index: Math.floor(Math.random() * 10), gain: 0.25 + Math.random() * 3})],
  [3, 'set_preamp', () => ({gain: 0.5 + Math.random()})],
  [3, 'toggle_eq', () => ({enabled: Math.random() < 0.5})],
  [5, 'get_audio_time', () => ({})],
  [4, 'get_track_metadata', () => ({path: pick(tracks)})],
  [2, 'scan_tracks', () => ({paths: tracks})],
  [4, 'plugin:event|emit', () => ({event: 'load-probe', payload: {n: load.calls, at: Math.random()}})],
  [2, 'prequeue_next_track', () => ({path: pick(tracks)})],
  [0, 'preload_track', () => ({path: pick(tracks)})],
].filter(([weight, name]) => (only ? name === only : weight > 0) && !except.includes(name));
const total = commands.reduce((sum, [weight]) => sum + weight, 0);
function choose() {
  let r = Math.random() * total;
  for (const command of commands) if ((r -= command[0]) < 0) return command;
  return commands[commands.length - 1];
}
async function call(cmd, args) {
  const started = performance.now();
  load.calls++;
  try {
    const envelope = JSON.parse(await post(cmd, args));
    if ('err' in envelope) {
      load.refused++;
      const reason = String(envelope.err).slice(0, 60);
      if (Object.keys(load.reasons).length < 20 || reason in load.reasons) load.reasons[reason] = (load.reasons[reason] || 0) + 1;
    }
    load.answered++;
  } catch (e) {
    load.thrown++;
  }
  const took = performance.now() - started;
  load.histogram[Math.min(2000, Math.floor(took))]++;
  load.slowest = Math.max(load.slowest, took);
}
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function worker() {
  const gap = 1000 * workers / rate;
  let next = performance.now();
  while (!load.stop) {
    const [, cmd, args] = choose();
    await call(cmd, args());
    next += gap;
    const wait = next - performance.now();
    if (wait > 0) await pause(wait); else next = performance.now();
  }
}
async function trackChanger() {
  while (!load.stop && trackEvery > 0) {
    await pause(trackEvery * 1000);
    await call(Math.random() < 0.7 ? 'play_track' : 'preload_track', {path: pick(tracks)});
    load.trackChanges++;
  }
}
if (commands.length) for (let i = 0; i < workers; i++) worker();
if (!only || only === 'play_track') trackChanger();
return null;
"""

STATS = r"""
const load = window.__load;
let seen = 0, p50 = 0, p99 = 0;
const count = load.histogram.reduce((a, b) => a + b, 0);
for (let ms = 0; ms < load.histogram.length; ms++) {
  seen += load.histogram[ms];
  if (!p50 && seen >= count * 0.5) p50 = ms;
  if (!p99 && seen >= count * 0.99) { p99 = ms; break; }
}
return {nodes: document.getElementsByTagName('*').length, animations: document.getAnimations().length,
        calls: load.calls, answered: load.answered, refused: load.refused, thrown: load.thrown,
        trackChanges: load.trackChanges, p50, p99, slowest: Math.round(load.slowest), reasons: load.reasons};
"""

# One call after another, waiting for each answer.
SERIAL = r"""
const [cmd, args, count] = arguments;
const done = arguments[arguments.length - 1];
(async () => {
  const failures = [];
  for (let i = 0; i < count; i++) {
    const envelope = JSON.parse(await window.webkit.messageHandlers.calyphon.postMessage({cmd, args}));
    if ('err' in envelope && failures.length < 3) failures.push(envelope.err);
  }
  done(failures);
})();
"""


def mib(pid):
    return rss_pss_kib(pid)[0] / 1024


def serial(session, cmd, args, count):
    failures = session.post("/execute/async", {"script": SERIAL, "args": [cmd, args, count]})
    if failures:
        print(f"  {cmd} refused: {failures}", flush=True)


def preload_loop(session, program, count):
    """`count` preloads of each format, one format after another: the growth of the program's RSS
    an open once the first 100 have settled its heap."""
    print(f"{'format':>7} {'RSS at 0':>9} {'at 100':>9} {f'at {count}':>9} {'per open after 100':>19}", flush=True)
    for fmt, paths in tracks.items():
        if os.environ.get("FORMATS") and fmt not in os.environ["FORMATS"].split(","):
            continue
        before = mib(program)
        serial(session, "preload_track", {"path": paths[0]}, 100)
        settled = mib(program)
        serial(session, "preload_track", {"path": paths[0]}, count - 100)
        end = mib(program)
        per_open = (end - settled) * 1024 * 1024 / (count - 100)
        print(f"{fmt:>7} {before:9.1f} {settled:9.1f} {end:9.1f} {per_open:16.0f} B", flush=True)


def timed_run(session, program, web):
    """Samples both processes every `interval` seconds while the load (or the playing) runs."""
    if os.environ.get("HIDE"):  # leaves these parts out of the page, to tell which of them holds memory
        session.script("const style = document.createElement('style');"
                       "style.textContent = arguments[0] + ' { display: none !important; }';"
                       "document.head.appendChild(style); return null", os.environ["HIDE"])
    if os.environ.get("SILENT"):  # these events still arrive, but the page no longer hears them
        session.script("for (const name of arguments[0].split(',')) window.__calyphon.listeners.delete(name); return null",
                       os.environ["SILENT"])
    if mode == "load" or mode.startswith("only:"):
        only = mode.split(":", 1)[1] if mode.startswith("only:") else ""
        session.script(LOAD, every_track, int(os.environ.get("WORKERS", "4")), float(os.environ.get("RATE", "190")),
                       float(os.environ.get("TRACK_EVERY", "6")), only, os.environ.get("EXCEPT", "").split(","))
    start = time.monotonic()
    samples = []
    print(f"{'min':>6} {'program':>8} {'web':>8}  load", flush=True)
    while True:
        elapsed = (time.monotonic() - start) / 60
        stats = session.script(STATS) if mode != "play" else ""
        row = (elapsed, mib(program), mib(web))
        samples.append(row)
        print(f"{row[0]:6.1f} {row[1]:8.1f} {row[2]:8.1f}  {json.dumps(stats) if stats else ''}", flush=True)
        if elapsed >= minutes:
            break
        time.sleep(interval)
    if mode != "play":
        session.script("window.__load.stop = true; return null")
    # Side by side with the same run's second minute (the fifth, playing): RSS in MiB, medians.
    base_minute = 5 if mode == "play" and minutes > 6 else 2
    for column, what in ((1, "program"), (2, "web process")):
        base = [row[column] for row in samples if base_minute <= row[0] < base_minute + 1]
        last = [row[column] for row in samples if row[0] >= minutes - 1]
        if base and last:
            b, e = statistics.median(base), statistics.median(last)
            print(f"{what} RSS: minute {base_minute} {b:.1f} MiB, last minute {e:.1f} MiB, "
                  f"change {e - b:+.1f} MiB (x{e / b:.3f})", flush=True)


session = Session(exit_recording_wrapper(scratch, binary), [] if mode == "preload" else [every_track[0]])
try:
    session.wait_for_page("main")
    with open(os.path.join(scratch, "program.pid")) as f:
        program = int(f.read())
    web = wait_for("the web process", lambda: web_process(program), 30)
    if mode == "preload":
        preload_loop(session, program, int(os.environ.get("PRELOADS", "900")))
    else:
        wait_for("playback", lambda: session.find("[aria-label='Pause']"), 60)
        timed_run(session, program, web)
finally:
    session.close()
    end_program(scratch)
    if os.environ.get("KEEP_STDERR"):
        shutil.copy(os.path.join(scratch, "program.stderr"), os.environ["KEEP_STDERR"])
