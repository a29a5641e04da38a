"""The lyrics view held open for a while: the web process's memory sampled along the way (see
measure-lyrics-memory)."""
import os
import shutil
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from process_tree import rss_pss_kib, web_process  # noqa: E402
from webdriver import Session, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, track = sys.argv[1:4]
minutes, interval = float(sys.argv[4]), float(sys.argv[5])
# What the page holds, asked every PAGE_EVERY samples (an asked script is itself a little work).
PAGE_EVERY = 4
PAGE_COUNTS = """return {
  nodes: document.getElementsByTagName('*').length,
  canvases: document.getElementsByTagName('canvas').length,
  animations: document.getAnimations().length,
}"""


def smaps_kinds(pid):
    """PSS in MiB of the web process's mappings by kind: the C heap, anonymous mappings (the
    script engine's heap and WebKit's allocators live there), and files."""
    kinds = {"heap": 0, "anon": 0, "file": 0}
    kind = None
    try:
        with open(f"/proc/{pid}/smaps") as f:
            for line in f:
                first = line.split(maxsplit=6)
                if "-" in first[0] and len(first) >= 5 and not first[0].endswith(":"):
                    name = first[5].strip() if len(first) > 5 else ""
                    kind = "heap" if name == "[heap]" else "file" if name.startswith("/") else "anon"
                elif line.startswith("Pss:") and kind:
                    kinds[kind] += int(line.split()[1])
    except OSError:
        pass
    return {k: v / 1024 for k, v in kinds.items()}


session = Session(exit_recording_wrapper(scratch, binary), [track])
try:
    session.wait_for_page("main")
    wait_for("playback", lambda: session.find("[aria-label='Pause']"), 60)
    with open(os.path.join(scratch, "program.pid")) as f:
        program = int(f.read())
    web = wait_for("the web process", lambda: web_process(program), 30)
    # VIEW=normal leaves the overlay closed: the same playing in the normal view, to compare.
    if os.environ.get("VIEW", "lyrics") == "lyrics":
        session.click("section[aria-label='Artwork']")
        wait_for("the lyrics overlay", lambda: session.find("[data-lyrics-open='true']"), 10)
    # HOLD=paused pauses the playback (no position reports, nothing moving); HOLD=animations holds
    # every animation while it plays on (the reports still come); HOLD=silent lets the reports
    # arrive but drops the page's listeners for them; HOLD=seconds hands the page the position only
    # when its whole second changes: to tell what the growth follows.
    hold = os.environ.get("HOLD", "")
    if hold == "paused":
        session.click("[aria-label='Pause']")
        wait_for("the pause", lambda: session.find("[aria-label='Play']"), 10)
    elif hold == "silent":  # the reports still arrive, but the page's listeners for them are gone
        session.script("""const listeners = window.__calyphon.listeners;
          for (const event of ['time-update', 'playback-status']) listeners.delete(event);
          return null""")
    elif hold == "seconds":  # the position reaches the page only when its whole second changes
        session.script("""const set = window.__calyphon.listeners.get('time-update');
          const heard = [...set]; set.clear(); let last = -1;
          set.add((e) => { if (Math.floor(e.payload) !== last) { last = Math.floor(e.payload); heard.forEach((f) => f(e)); } });
          return null""")
    elif hold == "animations":
        session.script("setInterval(() => document.getAnimations().forEach((a) => a.pause()), 200); return null")
    start = time.monotonic()
    samples = []
    print(f"{'min':>6} {'web RSS':>8} {'web PSS':>8} {'heap':>7} {'anon':>7} {'file':>7}  page", flush=True)
    n = 0
    while True:
        elapsed = (time.monotonic() - start) / 60
        rss, pss = (v / 1024 for v in rss_pss_kib(web))
        kinds = smaps_kinds(web)
        page = session.script(PAGE_COUNTS) if n % PAGE_EVERY == 0 else ""
        samples.append((elapsed, rss, pss, kinds["anon"] + kinds["heap"]))
        print(f"{elapsed:6.1f} {rss:8.1f} {pss:8.1f} {kinds['heap']:7.1f} {kinds['anon']:7.1f} {kinds['file']:7.1f}  {page}",
              flush=True)
        n += 1
        if elapsed >= minutes:
            break
        time.sleep(interval)
    # PSS shares the libraries' pages with every other WebKit process on the machine, so it jumps
    # as they come and go; the private heaps (anonymous mappings and the C heap) do not.
    for column, what in ((1, "RSS"), (2, "PSS"), (3, "anon+heap")):
        after_two = [row[column] for row in samples if 2 <= row[0] < 3]
        last = [row[column] for row in samples if row[0] >= minutes - 1]
        if after_two and last:
            base, end = statistics.median(after_two), statistics.median(last)
            print(f"web {what}: median in minute 2-3 {base:.1f} MiB, in the last minute {end:.1f} MiB, change {end - base:+.1f} MiB")
finally:
    session.close()
    end_program(scratch)
    # The program's and its web process's standard error (with JSC_logGC=1, the script engine's
    # collections and heap sizes), kept where KEEP_STDERR says.
    if os.environ.get("KEEP_STDERR"):
        shutil.copy(os.path.join(scratch, "program.stderr"), os.environ["KEEP_STDERR"])
