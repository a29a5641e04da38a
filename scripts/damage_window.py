"""One window of measuring a shown page: the CPU of some processes, in % of one core, and what
damage_watch saw drawn into its X window over the same seconds."""
import os
import subprocess
import time

TICKS = os.sysconf("SC_CLK_TCK")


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
