"""One measuring run after another; see measure-startup. Prints each run and the medians."""
import json
import os
import socket
import statistics
import subprocess
import sys
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from process_tree import descendants, rss_pss_kib  # noqa: E402

binary, scratch, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
files = sys.argv[4:]  # given: the player opens and plays them, and memory is read while it plays
stamp = os.path.join(scratch, "exec-time")
launcher = os.path.join(scratch, "launch")
# Notes the wall-clock time right before the program replaces the shell, then execs it.
with open(launcher, "w") as f:
    f.write(f'#!/bin/sh\ndate +%s.%N > "{stamp}"\nexec "{binary}" "$@"\n')
os.chmod(launcher, 0o755)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def memory_kib(pid):
    """RSS and PSS of `pid` and all its descendants, in KiB."""
    pids = [pid, *descendants(pid)]
    sizes = [rss_pss_kib(p) for p in pids]
    return sum(r for r, _ in sizes), sum(p for _, p in sizes), len(pids)


def one_run():
    port = free_port()
    base = f"http://127.0.0.1:{port}"
    driver = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def request(method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(base + path, data=data, method=method, headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(req, timeout=180) as resp:
            return json.load(resp)["value"]

    session = None
    try:
        for _ in range(200):
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.05)
        caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {"binary": launcher, "args": ["--automation", *files]}}}}
        session = request("POST", "/session", caps)["sessionId"]
        paint = None
        for _ in range(600):
            paint = request("POST", f"/session/{session}/execute/sync", {"script":
                "const p = performance.getEntriesByName('first-contentful-paint')[0];"
                "return p ? performance.timeOrigin + p.startTime : null;", "args": []})
            if paint:
                break
            time.sleep(0.1)
        with open(stamp) as f:
            exec_ms = float(f.read()) * 1000
        time.sleep(5)  # idle with the main window, or playing the files given
        program = int(subprocess.check_output(["pgrep", "-n", "-f", "^" + binary]).split()[0])
        rss, pss, processes = memory_kib(program)
        return paint - exec_ms, rss, pss, processes
    finally:
        if session:
            try:
                request("DELETE", f"/session/{session}")
            except OSError:
                pass
        driver.terminate()
        driver.wait(timeout=30)


results = []
for i in range(runs):
    startup, rss, pss, processes = one_run()
    results.append((startup, rss, pss))
    print(f"run {i + 1}: first paint {startup:.0f} ms after exec; {processes} processes, RSS {rss / 1024:.1f} MiB, PSS {pss / 1024:.1f} MiB")
print(f"median: first paint {statistics.median(r[0] for r in results):.0f} ms; "
      f"RSS {statistics.median(r[1] for r in results) / 1024:.1f} MiB; PSS {statistics.median(r[2] for r in results) / 1024:.1f} MiB")
