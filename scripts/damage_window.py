"""Measuring the shown player: its processes and X window once it plays, and one window of
measuring, the CPU of some processes in % of one core and what damage_watch saw drawn into the
window over the same seconds."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from process_tree import web_process  # noqa: E402
from webdriver import wait_for  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def playing(session, folder):
    """The program's pid, its web process's pid and its shown X window, once it plays; `folder` is
    the one its exit_recording_wrapper writes into."""
    session.wait_for_page("main")
    wait_for("playback", lambda: session.find("[aria-label='Pause']"), 60)
    with open(os.path.join(folder, "program.pid")) as f:
        program = int(f.read())
    web = wait_for("the web process", lambda: web_process(program), 30)
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program)],
                            check=True, capture_output=True, text=True).stdout.split()[0]
    return program, web, window


def ticks(pid):
    """User and system time of process `pid`."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def watch(watcher, window, seconds, procs):
    """CPU of each of `procs` (name: pid) and the damage report, over `seconds`."""
    before = {name: ticks(p) for name, p in procs.items()}
    start = time.monotonic()
    damage = subprocess.run([watcher, window, str(seconds)], capture_output=True, text=True).stdout
    elapsed = time.monotonic() - start
    return {name: (ticks(p) - before[name]) / TICKS / elapsed * 100 for name, p in procs.items()}, damage
