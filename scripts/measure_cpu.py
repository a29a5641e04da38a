"""The cases of measure-cpu, one after another, with mpv playing the same file all along; prints
a table per compositing mode and the memory of every process. Beside the playing, held and compact
cases a bare WebKit view shows the player's look with the same moving parts (player_look.html) and
is handed the position as the player's page is, measured in the same windows: the player's cost
over what WebKit alone costs to paint and deliver the same."""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from process_tree import descendants, rss_pss_kib, web_process  # noqa: E402
from webdriver import Session, end_program, exit_recording_wrapper, wait_for  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from audacious_reference import start_audacious  # noqa: E402

binary, scratch, track = sys.argv[1:4]
windows, seconds = int(sys.argv[4]), float(sys.argv[5])
bare, cover = sys.argv[6:8]
TICKS = os.sysconf("SC_CLK_TCK")
# A shorter run for one question: CASES=minimised,idle measures only those cases (playing, held,
# lyrics, equaliser, compact, compact held, minimised, hidden, idle), and MODES=off only one
# compositing mode.
CASES = [c.strip() for c in os.environ.get("CASES", "").split(",") if c.strip()]
MODES = [m.strip() for m in os.environ.get("MODES", "on,off").split(",")]
THREADS_SHOWN = 6  # busiest threads listed per process and case
SETTLE = 2.0  # after a change of view, before its windows start: lets transitions end
# /proc/<pid>/comm keeps 15 characters.
NAMES = {"WebKitWebProces": "web", "WebKitNetworkPr": "network"}
# The bare view's page for each case it stands beside, handed ten events a second as the player's
# page is.
LOOK = "file://" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "player_look.html") + "?cover=" + cover
BARE_PAGES = {"playing": "", "held": "held", "compact": "compact", "compact held": "compact-held"}
# Pauses every animation of the page, and those that start later, or plays them again.
HOLD = """
    window.__hold && clearInterval(window.__hold);
    const apply = () => document.getAnimations().forEach((a) => {
      if (arguments[0] && a.playState === 'running') a.pause();
      if (!arguments[0] && a.playState === 'paused') a.play();
    });
    apply();
    if (arguments[0]) window.__hold = setInterval(apply, 100);"""


def comm(pid):
    with open(f"/proc/{pid}/comm") as f:
        return f.read().strip()


def stat_ticks(text):
    """User and system time from the text of a /proc stat file."""
    fields = text.rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def cpu_ticks(pid):
    """User and system time of the whole process, threads that ended included."""
    with open(f"/proc/{pid}/stat") as f:
        return stat_ticks(f.read())


def thread_ticks(pid):
    """User and system time of each live thread of `pid`, summed by thread name."""
    out = {}
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return out
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/stat") as f:
                text = f.read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        out[name] = out.get(name, 0) + stat_ticks(text)
    return out


def memory(pid):
    rss, pss = rss_pss_kib(pid)
    return rss / 1024, pss / 1024


def processes(program, mpv):
    found = {"program": program, "mpv": mpv}
    if audacious:
        found["audacious"] = audacious.pid
    for p in descendants(program):
        name = NAMES.get(comm(p))
        if name:
            found[name] = p
    return found


def measure(procs):
    """Medians, over the windows, of each process's CPU in % of one core; and the busiest threads
    of the program and the web process, in % of one core over all the windows together."""
    samples = {name: [] for name in procs}
    watched = {name: procs[name] for name in ("program", "web") if name in procs}
    threads_before = {name: thread_ticks(p) for name, p in watched.items()}
    total_elapsed = 0.0
    for _ in range(windows):
        before = {name: cpu_ticks(p) for name, p in procs.items()}
        start = time.monotonic()
        time.sleep(seconds)
        after = {name: cpu_ticks(p) for name, p in procs.items()}
        elapsed = time.monotonic() - start
        total_elapsed += elapsed
        for name in procs:
            samples[name].append((after[name] - before[name]) / TICKS / elapsed * 100)
    threads = {}
    for name, p in watched.items():
        later = thread_ticks(p)
        used = {t: (ticks - threads_before[name].get(t, 0)) / TICKS / total_elapsed * 100 for t, ticks in later.items()}
        threads[name] = sorted(((t, v) for t, v in used.items() if v >= 0.05), key=lambda item: -item[1])[:THREADS_SHOWN]
    cpu = {name: statistics.median(values) for name, values in samples.items()}
    cpu["threads"] = threads
    return cpu


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True, text=True).stdout


def run_mode(compositing, mpv):
    if compositing:
        os.environ.pop("WEBKIT_DISABLE_COMPOSITING_MODE", None)
    else:
        os.environ["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1"
    folder = os.path.join(scratch, "on" if compositing else "off")
    os.makedirs(folder, exist_ok=True)
    session = Session(exit_recording_wrapper(folder, binary), [track])
    rows, mem = [], {}
    try:
        session.wait_for_page("main")
        wait_for("playback", lambda: session.find("[aria-label='Pause']"), 60)
        with open(os.path.join(folder, "program.pid")) as f:
            program = int(f.read())
        procs = wait_for("the web process", lambda: (lambda p: p if "web" in p else None)(processes(program, mpv)), 30)
        window = xdotool("search", "--onlyvisible", "--pid", str(program)).split()[0]

        def case(key, name, enter, leave=None):
            """Measures the case unless CASES leaves it out; says whether it did."""
            if CASES and key not in CASES:
                return False
            enter()
            view = beside = None
            if key in BARE_PAGES and not compositing:
                view = subprocess.Popen([bare, "--page", f"{LOOK}#{BARE_PAGES[key]}", "--events", "10"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                web = wait_for("the bare view's web process", lambda: web_process(view.pid), 30)
                beside = {"bare": view.pid, "bare web": web}
            time.sleep(SETTLE)
            try:
                rows.append((name, measure({**procs, **(beside or {})})))
            finally:
                if view:
                    view.terminate()
                    view.wait(timeout=30)
            if leave:
                leave()
                time.sleep(SETTLE)
            return True

        def toggle_lyrics():
            session.click("section[aria-label='Artwork']")

        def toggle_eq():
            session.click("[title^='Equalizer']")

        def restore():
            xdotool("windowactivate", "--sync", window)

        if case("playing", "playing", lambda: None):
            mem["playing"] = {name: memory(p) for name, p in procs.items()}
        case("held", "playing, held", lambda: session.script(HOLD, True), lambda: session.script(HOLD, False))
        case("lyrics", "playing, lyrics", toggle_lyrics, toggle_lyrics)
        case("equaliser", "playing, equaliser", toggle_eq, toggle_eq)
        compact = lambda: session.click("[title='Compact Mode']")  # noqa: E731
        full = lambda: session.click("[title='Exit Compact Mode']")  # noqa: E731
        case("compact", "playing, compact", compact, full)
        case("compact held", "compact, held", lambda: (compact(), time.sleep(SETTLE), session.script(HOLD, True)),
             lambda: (session.script(HOLD, False), full()))
        # Through the window manager, as the page's own button does: clicked through WebDriver, the
        # click's answer may wait for a frame that a minimised page never draws.
        case("minimised", "playing, minimised", lambda: xdotool("windowminimize", "--sync", window), restore)
        # Withdrawn (unmapped) without being minimised, as a window on another desktop is.
        case("hidden", "playing, hidden", lambda: xdotool("windowunmap", "--sync", window),
             lambda: (xdotool("windowmap", "--sync", window), restore()))
        if case("idle", "idle (paused)", lambda: session.click("[aria-label='Pause']")):
            mem["idle"] = {name: memory(p) for name, p in procs.items()}
    finally:
        session.close()
        end_program(folder)
    return rows, mem


def report(title, rows, mem):
    print(f"\n{title}: % of one core, medians of {windows} windows of {seconds:g} s")
    print(f"{'case':22} {'program':>8} {'web':>8} {'network':>8} {'total':>8} {'mpv':>8} {'ratio':>7} "
          f"{'audacious':>9} {'ratio':>7}")
    for name, cpu in rows:
        total = cpu["program"] + cpu.get("web", 0) + cpu.get("network", 0)
        ratio = f"x{total / cpu['mpv']:.1f}" if cpu["mpv"] > 0 else "-"
        theirs = cpu.get("audacious", 0)
        against = f"x{total / theirs:.1f}" if theirs > 0 else "-"
        print(f"{name:22} {cpu['program']:8.2f} {cpu.get('web', 0):8.2f} {cpu.get('network', 0):8.2f} "
              f"{total:8.2f} {cpu['mpv']:8.2f} {ratio:>7} {theirs:9.2f} {against:>7}")
    beside = [(name, cpu) for name, cpu in rows if "bare" in cpu]
    if beside:
        print(f"\nbeside a bare view with the player's look and moving parts, handed 10 events/s "
              f"(player_look.html), in the same windows:")
        print(f"{'case':22} {'player':>8} {'bare':>8} {'ratio':>7}")
    for name, cpu in beside:
        total = cpu["program"] + cpu.get("web", 0) + cpu.get("network", 0)
        theirs = cpu["bare"] + cpu["bare web"]
        ratio = f"x{total / theirs:.2f}" if theirs > 0 else "-"
        print(f"{name:22} {total:8.2f} {theirs:8.2f} {ratio:>7}")
    for name, cpu in rows:
        for process, busiest in cpu["threads"].items():
            print(f"  {name}, {process} threads: " + ", ".join(f"{t} {v:.2f}" for t, v in busiest))
    for state, per in mem.items():
        parts = ", ".join(f"{name} {rss:.0f}/{pss:.0f}" for name, (rss, pss) in per.items())
        ours = sum(pss for name, (_, pss) in per.items() if name not in ("mpv", "audacious"))
        print(f"memory {state} (RSS/PSS MiB): {parts}; ours PSS {ours:.0f}")


openbox = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
mpv = subprocess.Popen(["mpv", "--no-config", "--no-video", "--ao=null", "--loop-file=inf", "--really-quiet",
                        "--no-terminal", track])
# A GTK player with its window shown, paced by the same SDL device as ours.
audacious = start_audacious(track)
try:
    time.sleep(1)
    for compositing in (True, False):
        if ("on" if compositing else "off") not in MODES:
            continue
        rows, mem = run_mode(compositing, mpv.pid)
        report(f"compositing {'on' if compositing else 'off'}", rows, mem)
finally:
    if audacious:
        audacious.terminate()
        audacious.wait(timeout=30)
    mpv.terminate()
    mpv.wait(timeout=30)
    openbox.terminate()
    openbox.wait(timeout=30)
