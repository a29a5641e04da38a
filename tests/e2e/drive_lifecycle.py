"""Signals and an early second launch, on the real program started as a user starts it."""
import array
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import check, wait_for  # noqa: E402

binary, scratch, tone = sys.argv[1], sys.argv[2], sys.argv[3]
audio = os.environ["SDL_DISKAUDIOFILE"]
errors = os.path.join(scratch, "program.stderr")
socket_path = os.path.join(os.environ["XDG_RUNTIME_DIR"], "com.quillmoor.calyphon.instance")


def playing():
    """True once the last stretch the disk device wrote holds sound, not silence."""
    try:
        with open(audio, "rb") as f:
            f.seek(0, os.SEEK_END)
            size = f.tell() - f.tell() % 4
            f.seek(max(0, size - 64 * 1024))
            samples = array.array("f", f.read(size - f.tell()))
    except OSError:
        return None
    return True if any(abs(s) > 0.05 for s in samples) else None


def pitch():
    """The frequency of the last 0.1 s the disk device wrote (two channels of 32-bit floats at
    48 kHz), None for silence."""
    try:
        with open(audio, "rb") as f:
            f.seek(0, os.SEEK_END)
            size = f.tell() - f.tell() % 8
            f.seek(max(0, size - 4800 * 8))
            left = array.array("f", f.read(size - f.tell()))[::2]
    except OSError:
        return None
    if not left or max(abs(s) for s in left) < 0.05:
        return None
    crossings = sum(1 for x, y in zip(left, left[1:]) if (x < 0) != (y < 0))
    return crossings / 2 * 48000 / len(left)


def near(hz, target):
    return hz is not None and abs(hz - target) < 0.08 * target


def has_window(program):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                           capture_output=True, text=True, timeout=30).stdout.split()
    return found or None


def start(*args):
    for leftover in (audio, socket_path):
        if os.path.exists(leftover):
            os.remove(leftover)
    with open(errors, "w") as log:
        return subprocess.Popen([binary, *args], cwd=scratch, stdout=subprocess.DEVNULL, stderr=log)


def stop(program):
    if program.poll() is None:
        program.kill()
        program.wait()


# Each signal ends a program that shows its window and plays a track, with status 0, at once.
for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
    program = start(tone)
    try:
        wait_for("the main window", lambda: has_window(program), 60)
        wait_for("the track to play", playing, 60)
        sent = time.monotonic()
        program.send_signal(sig)
        try:
            status = program.wait(timeout=30)  # generous for a loaded machine; the figure is printed
        except subprocess.TimeoutExpired:
            raise SystemExit(f"FAIL: {sig.name} left the program running")
        took = time.monotonic() - sent
        check(status == 0, f"{sig.name} ended the program with status {status}: {open(errors).read()}")
        print(f"{sig.name}: ended with 0 after {took * 1000:.0f} ms")
    finally:
        stop(program)

# A second launch while the first is starting: it hands its files over as soon as the first
# instance owns its socket, long before that instance's page listens; its files play all the same,
# and the first launch's own files, due 1.5 s after its start, no longer replace them.
tones = os.path.dirname(tone)
first = start(os.path.join(tones, "tone-330.flac"), os.path.join(tones, "tone-880.flac"))
try:
    wait_for("the instance socket", lambda: os.path.exists(socket_path) or None, 60, interval=0.01)
    second = subprocess.run([binary, tone, os.path.join(tones, "tone-660.flac")], cwd=scratch,
                            capture_output=True, text=True, timeout=120)
    check(second.returncode == 0, f"the second launch exited {second.returncode}: {second.stderr}")
    check(first.poll() is None, "the first instance ended")
    wait_for("the second launch's track to play in the first instance", lambda: near(pitch(), 440) or None, 60)
    heard = time.monotonic()
    while time.monotonic() - heard < 8:  # well past the first launch's delay, even on a busy machine
        now = pitch()
        check(not near(now, 330) and not near(now, 880), f"the first launch's files replaced the second's ({now:.0f} Hz)")
        time.sleep(0.25)
    print("early second launch: its track plays and stays")
finally:
    first.send_signal(signal.SIGTERM)
    try:
        first.wait(timeout=30)
    except subprocess.TimeoutExpired:
        pass
    stop(first)
print("ok: SIGINT, SIGTERM and SIGHUP end the program with 0; an early second launch is heard and kept")
