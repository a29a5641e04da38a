"""What each endless animation of the page repaints and costs, per view: with every animation
running, with each kind held alone (the others paused through document.getAnimations()), with all
held, and with all held while the page drops the engine's periodic reports ("silent"); per case the
frames and pixels GTK drew into the window (an XDamage watcher) and the CPU of the web process and
the program, in % of one core, beside mpv and audacious playing the same file with audacious's
window shown."""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from process_tree import rss_pss_kib, web_process  # noqa: E402
from webdriver import Session, end_program, exit_recording_wrapper, wait_for  # noqa: E402
from audacious_reference import start_audacious  # noqa: E402
from damage_window import playing, watch  # noqa: E402

binary, scratch, track, watcher = sys.argv[1:5]
seconds = float(sys.argv[5])
rounds = int(sys.argv[6])
bare = sys.argv[7]
ONE_METER = "file://" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "one_meter.html")
VIEWS = [v for v in os.environ.get("VIEWS", "normal,lyrics,equaliser,compact").split(",") if v]
HOLDS = [h for h in os.environ.get("HOLDS", "none,meter,dot,disc,lyric,all,silent").split(",") if h]
# Style rules to try, one after another, in each view (separated by "|"): what each changes in
# the repaint, to find out what a frame draws beside what moved.
TWEAKS = [""] + [t for t in os.environ.get("TWEAKS", "").split("|") if t]
# MEMORY=1: the web process's memory after every window (with many ROUNDS, its growth over time).
MEMORY = os.environ.get("MEMORY") == "1"

# Which animations each hold pauses, by the name of their keyframes ("lyric" also takes the
# script-driven entries of the overlay's slots, which have no name).
NAMES = {
    "meter": "n.startsWith('level-meter')",
    "dot": "n === 'status-pulse'",
    "disc": "n === 'disc-turn'",
    "lyric": "n.startsWith('lyric') || n === ''",
    "all": "true",
    "silent": "true",
}


def hold(session, which):
    """Pauses the animations `which` names and plays the others; new ones are held as they start."""
    test = NAMES.get(which, "false")
    # "silent" also has the page drop the engine's periodic reports (the position ten times a
    # second, the status once a second): what is left is the page's and WebKit's own wake-ups.
    session.script("""
        const listeners = window.__calyphon.listeners;
        window.__heard ??= {};
        for (const event of ['time-update', 'playback-status']) {
          if (arguments[0] && listeners.has(event)) { window.__heard[event] = listeners.get(event); listeners.delete(event); }
          if (!arguments[0] && window.__heard[event]) { listeners.set(event, window.__heard[event]); delete window.__heard[event]; }
        }""", which == "silent")
    session.script(f"""
        window.__hold && clearInterval(window.__hold);
        const apply = () => document.getAnimations().forEach((a) => {{
          const n = a.animationName ?? '';
          if ({test}) {{ if (a.playState === 'running') a.pause(); }}
          else if (a.playState === 'paused' && a.__held) a.play();
          a.__held = {test};
        }});
        apply();
        window.__hold = setInterval(apply, 100);""")


def shown_window(pid):
    """The shown window of process `pid`, or None while it has none."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
    return found.stdout.split()[0] if found.stdout.split() else None


def bare_floor(references):
    """The bare view with the level meter alone, stepping and held, and held while it is handed
    the position ten times a second as the player's page is: what WebKit costs to paint the
    meter's frames and to deliver the reports with nothing else on the page, beside the references."""
    print(f"\n== bare WebKit view, the level meter alone: % of one core, medians (min-max) of {rounds} windows of {seconds:g} s")
    cases = (("stepping", [ONE_METER]), ("held", [ONE_METER + "#held"]),
             ("held, 10 events/s", [ONE_METER + "#held", "--events", "10"]))
    for case, arguments in cases:
        view = subprocess.Popen([bare, "--page", *arguments], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            web = wait_for("the bare view's web process", lambda: web_process(view.pid), 30)
            window = wait_for("the bare view's window", lambda: shown_window(view.pid), 30)
            time.sleep(2)
            procs = {"web": web, "program": view.pid, **references}
            runs = [watch(watcher, window, seconds, procs) for _ in range(rounds)]
            row = []
            for name in procs:
                values = [cpu[name] for cpu, _ in runs]
                row.append(f"{name} {statistics.median(values):5.2f} ({min(values):.1f}-{max(values):.1f})")
            print(f"  {case:18}: " + "  ".join(row))
            print("    " + runs[-1][1].replace("\n", "\n    ").rstrip())
        finally:
            view.terminate()
            view.wait(timeout=30)


def main():
    openbox = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    mpv = subprocess.Popen(["mpv", "--no-config", "--no-video", "--ao=null", "--loop-file=inf", "--really-quiet",
                            "--no-terminal", track])
    audacious = start_audacious(track)
    folder = os.path.join(scratch, "run")
    os.makedirs(folder, exist_ok=True)
    session = Session(exit_recording_wrapper(folder, binary), [track])
    try:
        program, web, window = playing(session, folder)
        procs = {"web": web, "program": program, "mpv": mpv.pid}
        if audacious:
            procs["audacious"] = audacious.pid
        enter = {
            "normal": lambda: None,
            "lyrics": lambda: session.click("section[aria-label='Artwork']"),
            "equaliser": lambda: session.click("[title^='Equalizer']"),
            "compact": lambda: session.click("[title='Compact Mode']"),
        }
        leave = dict(enter, compact=lambda: session.click("[title='Exit Compact Mode']"))
        began = time.monotonic()
        for view in VIEWS:
            enter[view]()
            time.sleep(2)
            for tweak in TWEAKS:
                session.script("""let s = document.getElementById('tweak');
                    if (!s) { s = document.createElement('style'); s.id = 'tweak'; document.head.append(s); }
                    s.textContent = arguments[0];""", tweak)
                if tweak:
                    print(f"\n-- with {tweak}")
                results = {h: [] for h in HOLDS}
                damage = {}
                for _ in range(rounds):
                    for h in HOLDS:
                        hold(session, h)
                        time.sleep(0.5)
                        cpu, dmg = watch(watcher, window, seconds, procs)
                        results[h].append(cpu)
                        damage[h] = dmg
                        if MEMORY:
                            rss, pss = rss_pss_kib(web)
                            print(f"  {view} at {time.monotonic() - began:6.0f} s: web process RSS {rss / 1024:.1f} MiB, "
                                  f"PSS {pss / 1024:.1f} MiB", flush=True)
                hold(session, "none")
                print(f"\n== {view}: % of one core, medians (min-max) of {rounds} windows of {seconds:g} s")
                for h in HOLDS:
                    row = []
                    for name in procs:
                        values = [c[name] for c in results[h]]
                        row.append(f"{name} {statistics.median(values):5.2f} ({min(values):.1f}-{max(values):.1f})")
                    print(f"  held {h:6}: " + "  ".join(row))
                    print("    " + damage[h].replace("\n", "\n    ").rstrip())
            leave[view]()
            time.sleep(2)
        bare_floor({name: p for name, p in procs.items() if name in ("mpv", "audacious")})
        print("\nmemory (RSS/PSS MiB): " + ", ".join(
            f"{name} {rss / 1024:.0f}/{pss / 1024:.0f}" for name, (rss, pss) in
            ((n, rss_pss_kib(p)) for n, p in procs.items())))
    finally:
        session.close()
        end_program(folder)
        for p in (audacious, mpv, openbox):
            if p:
                p.terminate()
                p.wait(timeout=30)


main()
