"""The player through its page, with what it played read back from SDL's disk device: two tones
named on the command line play one after the other, and pause, volume, seek, compact mode and
themes do what the page shows. Screenshots of the main window go to the artifacts folder."""
import array
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, artifacts, first, second, grabber = sys.argv[1:7]
output = os.environ["SDL_DISKAUDIOFILE"]
# The device opens 2 channels of 32-bit floats; 48 kHz unless the driver prefers another rate,
# which only changes how long the windows of samples read below last.
CHANNELS, BYTES_PER_SECOND = 2, 48000 * 2 * 4
TONE_PEAK = 0.5  # the fixtures' amplitude


def recent(seconds):
    """The last `seconds` of what the device played, first channel only."""
    size = os.path.getsize(output) // 8 * 8
    want = min(size, int(seconds * BYTES_PER_SECOND) // 8 * 8)
    with open(output, "rb") as f:
        f.seek(size - want)
        samples = array.array("f", f.read(want))
    return samples[::CHANNELS]


def peak(samples):
    return max((abs(s) for s in samples), default=0.0)


def crossings_per_sample(samples):
    return sum(1 for x, y in zip(samples, samples[1:]) if (x < 0) != (y < 0)) / max(1, len(samples) - 1)


def grows_by(seconds):
    start = os.path.getsize(output)
    wait_for(f"{seconds} s more output", lambda: os.path.getsize(output) >= start + seconds * BYTES_PER_SECOND or None, 60)


session = Session(exit_recording_wrapper(scratch, binary), [first, second])
try:
    session.wait_for_page("main")

    def position():
        return session.script("const s = document.querySelector('input[aria-label=Seek]'); return s ? Number(s.value) : null")

    def shows(text):
        return session.script("return document.body.innerText.includes(arguments[0])", text) or None

    def set_range(label, value):
        session.script("""
            const input = document.querySelector(`input[aria-label=${arguments[0]}]`);
            Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, String(arguments[1]));
            input.dispatchEvent(new Event('input', {bubbles: true}));
            input.dispatchEvent(new KeyboardEvent('keyup', {bubbles: true}));""", label, value)

    def playing():
        return session.find("[aria-label='Pause']") is not None

    # The files named on the command line open and the first one plays: its title shows, the
    # position advances and the device carries the tone at the page's volume (0.7 at first).
    wait_for("the first track's title", lambda: shows("Alpha Tone"), 60)
    wait_for("playback", lambda: playing() or None, 30)
    start = wait_for("a position", lambda: (lambda p: p if p and p > 0 else None)(position()), 30)
    wait_for("the position to advance", lambda: (lambda p: p if p > start + 1 else None)(position()), 30)
    wait_for("the tone in the output", lambda: abs(peak(recent(0.25)) - 0.7 * TONE_PEAK) < 0.03 or None, 30)
    first_rate = crossings_per_sample(recent(0.5))

    # Volume through the page's slider: the output's amplitude follows it.
    for volume in (1.0, 0.25):
        set_range("Volume", volume)
        wait_for(f"the output at volume {volume}", lambda: abs(peak(recent(0.25)) - volume * TONE_PEAK) < 0.02 or None, 30)

    # Pause with the page's button: the output falls silent and the position stays.
    session.click("[aria-label='Pause']")
    wait_for("the play button", lambda: session.find("[aria-label='Play']"), 30)
    wait_for("silence", lambda: peak(recent(0.5)) < 1e-4 or None, 30)
    held = position()
    grows_by(1)
    check(position() == held, f"the position moved while paused: {held} -> {position()}")
    check(peak(recent(1)) < 1e-4, "the output was not silent while paused")

    # Screenshots: the full and the compact layout in a dark and a light theme.
    def settle():
        # Lets running transitions finish before a picture; a picture is taken in any case.
        try:
            wait_for("the page at rest", lambda: session.script(
                "return document.getAnimations().filter(a => a.playState === 'running').length === 0") or None, 10)
        except SystemExit:
            pass

    def theme(name, light):
        answer = session.invoke("plugin:event|emit", {"event": "sync-settings", "payload": {"theme": name}})
        check(answer == {"ok": None}, f"the theme change answered {answer}")
        wait_for(f"theme {name}", lambda: session.script("return document.documentElement.dataset.theme === arguments[0]", name) or None, 30)
        # The colours fade over; wait until the view's background is on the theme's side of grey.
        wait_for(f"the {name} background", lambda: session.script("""
            const [r, g, b] = getComputedStyle(document.querySelector('#root .bg-background')).backgroundColor.match(/\\d+/g).map(Number);
            return (0.2126 * r + 0.7152 * g + 0.0722 * b > 128) === arguments[0];""", light) or None, 30)

    def picture(name):
        # What the display shows of the main window (WebDriver's own screenshot hangs on the
        # 80 px compact window).
        r = session.window_rect()
        path = os.path.join(artifacts, f"main-{name}.png")
        subprocess.run([grabber, str(r["x"]), str(r["y"]), str(r["width"]), str(r["height"]), path], check=True, timeout=60)
        check(os.path.getsize(path) > 1000, f"the picture {path} is empty")

    full_height = session.window_rect()["height"]
    for name, light in (("dark", False), ("snow", True)):
        if name != "dark":
            theme(name, light)
        settle()
        picture(f"full-{name}")
        session.click("[title='Compact Mode']")
        wait_for("the compact window", lambda: session.window_rect()["height"] == 80 or None, 30)
        wait_for("the compact player", lambda: session.find("[title='Exit Compact Mode']"), 30)
        settle()
        picture(f"compact-{name}")
        session.click("[title='Exit Compact Mode']")
        wait_for("the full window again", lambda: session.window_rect()["height"] == full_height or None, 30)
        wait_for("the full player", lambda: session.find("[title='Compact Mode']"), 30)
    theme("dark", False)

    # Seek while paused, near the end of the first track: the position jumps there and stays.
    duration = session.script("return Number(document.querySelector('input[aria-label=Seek]').max)")
    check(abs(duration - 30) < 0.5, f"the first track is shown {duration} s long")
    set_range("Seek", 26.5)
    wait_for("the position at 26.5 s", lambda: (lambda p: p if 26 <= p < 28 else None)(position()), 30)
    check(peak(recent(0.5)) < 1e-4, "the output was not silent after a seek while paused")

    # Play on: the first track plays from there to its end and the second one follows.
    session.click("[aria-label='Play']")
    wait_for("the position past 27 s", lambda: (lambda p: p if p > 27 else None)(position()), 30)
    wait_for("the second track's title", lambda: shows("Beta Tone"), 60)
    wait_for("the second tone in the output", lambda: (lambda r: abs(r / first_rate - 1.5) < 0.05 or None)(
        crossings_per_sample(recent(0.5))), 30)
    check(abs(peak(recent(0.25)) - 0.25 * TONE_PEAK) < 0.02, "the second track did not keep the volume")
    print(f"ok: played, volume, pause, seek, compact, themes, next track; screenshots in {artifacts}")
finally:
    session.close()
    end_program(scratch)
