"""Short tracks named on the command line play one after the other, each exactly once: the
device's output, cut into short windows, is read as a run of tones whose pitches and lengths
must be those of the files, in their order. The run ends once the last tone has been followed
by silence, so the disk device writes for a bounded time."""
import array
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, *tones = sys.argv[1:]
output = os.environ["SDL_DISKAUDIOFILE"]
# Two channels of 32-bit floats at 48 kHz unless the driver prefers another rate.
CHANNELS, RATE = 2, 48000
FREQUENCIES = [int(os.path.basename(t).split("-")[1].split(".")[0]) for t in tones]
TONE_SECONDS = 1.5
WINDOW = RATE // 50  # 20 ms


def played():
    size = os.path.getsize(output) // 8 * 8
    with open(output, "rb") as f:
        samples = array.array("f", f.read(size))
    return samples[::CHANNELS]


def pitch(window):
    """The nearest of the files' frequencies, None for silence or a window that is neither."""
    if max((abs(s) for s in window), default=0.0) < 0.05:
        return None
    crossings = sum(1 for x, y in zip(window, window[1:]) if (x < 0) != (y < 0))
    hz = crossings / 2 * RATE / len(window)
    nearest = min(FREQUENCIES, key=lambda f: abs(f - hz))
    return nearest if abs(nearest - hz) < 0.08 * nearest else "?"


def tone_runs(samples):
    """[(frequency, seconds)] of the output, windows that are neither silence nor a tone of the
    files (a join of two tones) left out, and a break of no more than two such windows bridged."""
    labels = [pitch(samples[i:i + WINDOW]) for i in range(0, len(samples) - WINDOW + 1, WINDOW)]
    runs = []
    for label in labels:
        if label == "?":
            continue
        if runs and runs[-1][0] == label:
            runs[-1][1] += 1
        else:
            runs.append([label, 1])
    return [(f, n * WINDOW / RATE) for f, n in runs if f is not None and n > 2]


session = Session(exit_recording_wrapper(scratch, binary), tones)
try:
    session.wait_for_page("main")
    session.record_events(["track-ending-soon", "track-finished"])
    def summary():
        return ", ".join(f"{f} Hz {s:.2f} s" for f, s in tone_runs(played()))

    try:
        wait_for("the last tone", lambda: FREQUENCIES[-1] in [f for f, _ in tone_runs(played()[-RATE // 2:])] or None, 90)
        wait_for("silence after the last tone", lambda: pitch(played()[-RATE:]) is None or None, 30)
    except SystemExit:
        print(f"played so far: {summary()}; events {[e['event'] for e in session.events()]}", file=sys.stderr)
        raise
    runs = tone_runs(played())
    summary = summary()
    check([f for f, _ in runs] == FREQUENCIES, f"played {summary}; events {[e['event'] for e in session.events()]}")
    check(all(abs(s - TONE_SECONDS) < 0.25 for _, s in runs), f"a tone did not last {TONE_SECONDS} s: {summary}")
    print(f"ok: each of {len(tones)} short tones played once, in order: {summary}")
finally:
    session.close()
    end_program(scratch)
