"""One measuring round after another, each side by side in the same round; see measure-startup.
Prints each round, then the medians."""
import json
import os
import socket
import statistics
import subprocess
import sys
import threading
import time
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from process_tree import descendants, rss_pss_kib  # noqa: E402

binary, bare, scratch, tone, runs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
before = os.environ.get("BEFORE")  # another build of the program, measured in the same rounds
files = sys.argv[6:]  # given: the player opens and plays them, and memory is read while it plays
SETTLE = 5  # seconds idle with the window (or playing) before memory is read
# /proc/PID/comm, cut to 15 characters by the kernel.
NAMES = {"WebKitWebProces": "web", "WebKitNetworkPr": "network"}


def stamped(name, argv):
    """A launcher that notes the wall-clock time right before it execs `argv` (plus its own
    arguments), so every program is timed from its exec alike. Answers its path and the stamp file."""
    stamp, launcher = os.path.join(scratch, name + ".stamp"), os.path.join(scratch, name + ".launch")
    with open(launcher, "w") as f:
        f.write(f'#!/bin/sh\ndate +%s.%N > "{stamp}"\nexec {" ".join(json.dumps(a) for a in argv)} "$@"\n')
    os.chmod(launcher, 0o755)
    return launcher, stamp


def exec_ms(stamp):
    with open(stamp) as f:
        return float(f.read()) * 1000


def per_process(pid):
    """RSS and PSS in KiB of `pid` ("program") and of the web and network processes below it."""
    sizes = {"program": rss_pss_kib(pid)}
    for child in descendants(pid):
        try:
            with open(f"/proc/{child}/comm") as f:
                name = NAMES.get(f.read().strip())
        except OSError:
            continue
        if name:
            rss, pss = rss_pss_kib(child)
            before = sizes.get(name, (0, 0))
            sizes[name] = (before[0] + rss, before[1] + pss)
    return sizes


def settled_memory(*argvs):
    """Starts each of `argvs` plainly (no automation), all at once, lets them settle with their pages
    shown, reads the memory of their processes at the same moment and ends them. Read together, the
    library pages they share are split alike between them whatever else runs on the machine."""
    procs = [subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) for argv in argvs]
    try:
        deadline = time.monotonic() + 60
        while not all("web" in per_process(p.pid) for p in procs) and time.monotonic() < deadline:
            time.sleep(0.1)
        time.sleep(SETTLE)
        return [per_process(p.pid) for p in procs]
    finally:
        for p in procs:
            p.terminate()
        for p in procs:
            p.wait(timeout=30)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# The page as it stands at its first paint, its stylesheets' rules inlined and its scripts left out:
# what a bare view shows as the program's first frame, with nothing to run before it.
FIRST_FRAME = """
    const rules = Array.from(document.styleSheets, (sheet) => {
      try { return Array.from(sheet.cssRules, (rule) => rule.cssText).join('\\n'); } catch { return ''; }
    }).join('\\n');
    const root = document.documentElement.cloneNode(true);
    root.querySelectorAll('script, link, style').forEach((e) => e.remove());
    const style = document.createElement('style');
    style.textContent = rules;
    root.querySelector('head').append(style);
    return '<!doctype html>' + root.outerHTML;"""


def first_paint_ms(binary, args=(), first_frame=None):
    """Exec of a program to its page's first contentful paint, read through WebDriver; with
    `first_frame`, the page as it stands then is written to that file."""
    launcher, stamp = stamped(os.path.basename(binary), [binary])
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
        caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {"binary": launcher, "args": ["--automation", *args]}}}}
        session = request("POST", "/session", caps)["sessionId"]
        for _ in range(600):
            paint = request("POST", f"/session/{session}/execute/sync", {"script":
                "const p = performance.getEntriesByName('first-contentful-paint')[0];"
                "return p ? performance.timeOrigin + p.startTime : null;", "args": []})
            if paint:
                if first_frame:
                    page = request("POST", f"/session/{session}/execute/sync", {"script": FIRST_FRAME, "args": []})
                    with open(first_frame, "w") as f:
                        f.write(page)
                return paint - exec_ms(stamp)
            time.sleep(0.1)
        raise RuntimeError("the page never painted")
    finally:
        if session:
            try:
                request("DELETE", f"/session/{session}")
            except OSError:
                pass
        driver.terminate()
        driver.wait(timeout=30)


def bare_first_paint_ms():
    """Exec of the bare view to the first contentful paint of its one-line page, told by the view
    itself, without WebDriver."""
    launcher, stamp = stamped("bare", [bare, "--paint"])
    out = subprocess.run([launcher], capture_output=True, text=True, timeout=120, check=True).stdout
    return float(out.split()[-1]) - exec_ms(stamp)


def mpv_first_sound_ms():
    """Exec of mpv to the first bytes of decoded audio it hands its output: raw samples written
    to a FIFO (--ao=pcm without a WAV header), read here as they come."""
    fifo = os.path.join(scratch, "mpv.pcm")
    if not os.path.exists(fifo):
        os.mkfifo(fifo)
    launcher, stamp = stamped("mpv", ["mpv", "--no-config", "--no-video", "--really-quiet", "--ao=pcm",
                                      f"--ao-pcm-file={fifo}", "--ao-pcm-waveheader=no", "--ao-pcm-append=no"])
    proc = subprocess.Popen([launcher, files[0] if files else tone], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        with open(fifo, "rb") as pcm:
            pcm.read(1)
            heard = time.time() * 1000
            proc.terminate()
            while pcm.read(65536):  # drained until mpv has gone, so it never blocks on a full FIFO
                pass
        return heard - exec_ms(stamp)
    finally:
        proc.kill()
        proc.wait(timeout=30)


def busy():
    """Keeps one core busy until the process ends: the load a first paint is measured under."""
    return subprocess.Popen([sys.executable, "-c", "while True: pass"])


def mib(kib):
    return kib / 1024


load = [busy() for _ in range(int(os.environ.get("LOAD", "0")))]
rounds, earlier, framed = [], [], []
first_frame = os.path.join(scratch, "first_frame.html")
try:
    for i in range(runs):
        paint = first_paint_ms(binary, files, first_frame)
        sound = mpv_first_sound_ms()
        floor = first_paint_ms(bare)
        framed.append(first_paint_ms(bare, ["--page", "file://" + first_frame]))
        plain = bare_first_paint_ms()
        ours, ref = settled_memory([binary, *files], [bare])
        rounds.append((paint, sound, ours, ref, floor, plain))
        if before:
            earlier.append((first_paint_ms(before, files), settled_memory([before, *files], [bare])[0]))
            print(f"round {i + 1}, BEFORE: first paint {earlier[-1][0]:.0f} ms; PSS {mib(sum(p for _, p in earlier[-1][1].values())):.1f} MiB, "
                  f"RSS {mib(sum(r for r, _ in earlier[-1][1].values())):.1f} MiB", flush=True)
        rows = "; ".join(f"{name} {mib(r):.1f}/{mib(p):.1f}" for name, (r, p) in ours.items())
        print(f"round {i + 1}: first paint {paint:.0f} ms, bare view's {floor:.0f} ms ({plain:.0f} ms without WebDriver), "
              f"bare view's of the page's first frame {framed[-1]:.0f} ms, "
              f"mpv first sound {sound:.0f} ms; "
              f"RSS/PSS MiB ours: {rows}; bare view PSS {mib(sum(p for _, p in ref.values())):.1f}", flush=True)
finally:
    for p in load:
        p.kill()

paint = statistics.median(r[0] for r in rounds)
sound = statistics.median(r[1] for r in rounds)
floor = statistics.median(r[4] for r in rounds)
plain = statistics.median(r[5] for r in rounds)
frame = statistics.median(framed)
print(f"\nmedian of {runs} (load: {len(load)} busy processes): first paint {paint:.0f} ms; bare view's first paint "
      f"{floor:.0f} ms ({plain:.0f} ms without WebDriver); mpv first sound {sound:.0f} ms; ratio to mpv {paint / sound:.2f}, "
      f"to the bare view {paint / floor:.2f}; the bare view showing the page's first frame "
      f"{frame:.0f} ms ({min(framed):.0f}-{max(framed):.0f}), ratio {paint / frame:.2f} "
      f"(rounds {', '.join(f'{r[0] / f:.2f}' for r, f in zip(rounds, framed))})")
print(f"{'MiB, median':14} {'ours RSS':>9} {'ours PSS':>9} {'bare RSS':>9} {'bare PSS':>9}")
for name in ["program", "web", "network", "total"]:
    def med(side, index, name=name):
        pick = (lambda m: sum(v[index] for v in m.values())) if name == "total" else (lambda m: m.get(name, (0, 0))[index])
        return mib(statistics.median(pick(r[side]) for r in rounds))
    print(f"{name:14} {med(2, 0):9.1f} {med(2, 1):9.1f} {med(3, 0):9.1f} {med(3, 1):9.1f}")
if earlier:
    print(f"BEFORE: first paint {statistics.median(e[0] for e in earlier):.0f} ms; "
          + "; ".join(f"{name} RSS/PSS {mib(statistics.median(e[1].get(name, (0, 0))[0] for e in earlier)):.1f}/"
                      f"{mib(statistics.median(e[1].get(name, (0, 0))[1] for e in earlier)):.1f}" for name in ["program", "web", "network"]))
above = statistics.median(sum(p for _, p in r[2].values()) - sum(p for _, p in r[3].values()) for r in rounds)
print(f"whole-program PSS above the bare view: {mib(above):.1f} MiB")
