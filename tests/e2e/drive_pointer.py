"""The main window under a real pointer, with openbox as the window manager (and, where a gesture
must also work without one, after openbox has gone): the seek bar and the volume slider follow a
drag and a click, double-clicks switch the compact layout, every drag moves the window and the
click after it is a click, the edges resize the frameless window, and the height follows quick
width drags."""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pointer import Pointer, WindowManager  # noqa: E402
from webdriver import Failure, Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, artifacts, grabber, *tracks = sys.argv[1:]
DURATION = 30.0
SEEK, VOLUME = "input[aria-label=Seek]", "input[aria-label=Volume]"
ARTWORK, COMPACT_BAR, TITLE_BAR = "section[aria-label=Artwork]", "[aria-label='Compact Player']", "header"
failures = []


def gesture(name):
    """Runs one gesture's checks from the full player without the playlist, and notes a failure
    without stopping the others."""
    def run(body):
        try:
            full_player()
            body()
            print(f"ok: {name}")
        except Failure as failure:
            failures.append(f"{name}: {failure.code}")
            print(f"{name}: {failure.code}", file=sys.stderr)
    return run


def base_height(width):
    return 32 + width + 138


wm = WindowManager()
wm.start()
session = Session(exit_recording_wrapper(scratch, binary), tracks)
try:
    session.wait_for_page("main")
    with open(os.path.join(scratch, "program.pid")) as f:
        pointer = Pointer(session, int(f.read()))

    def value(css):
        return session.script("const e = document.querySelector(arguments[0]); return e ? Number(e.value) : null", css)

    def stored():
        return json.loads(session.script("return localStorage.getItem('calyphon-storage')") or "{}").get("state", {})

    def size():
        g = pointer.geometry()
        return g["width"], g["height"]

    def at_rest(what, probe):
        """Waits for `probe` to hold, then for the sizing rules to have settled."""
        try:
            wait_for(what, lambda: probe() or None, 30)
        except Failure:
            w, h = size()
            check(False, f"{what}: the window is {w} × {h}")
        time.sleep(0.5)

    def shaped():
        """The full player without the playlist: the height follows the width."""
        w, h = size()
        return h == base_height(w)

    def paused():
        if session.find("[aria-label='Pause']"):
            pointer.click(*pointer.at("[aria-label='Pause']"))
        wait_for("the play button", lambda: session.find("[aria-label='Play']"), 30)

    wait_for("the track", lambda: abs((value(SEEK) and session.script(f"return Number(document.querySelector('{SEEK}').max)")) - DURATION) < 0.5 or None, 60)
    paused()
    # The playlist is shown at first (320 × 840); the gestures below start from the player alone.
    pointer.click(*pointer.at("[title='Playlist']"))
    at_rest("the window without the playlist", lambda: size() == (320, 490))

    def full_player():
        """Back to the full player without the playlist, whatever a failed gesture left."""
        if session.find("[title='Exit Compact Mode']"):
            session.click("[title='Exit Compact Mode']")
        wait_for("the full player", lambda: session.find("[title='Playlist']"), 30)
        if stored().get("isPlaylistOpen"):
            session.click("[title='Playlist']")
        at_rest("the window in the player's shape", shaped)

    def settles_at(what, read, target, tolerance):
        """Waits for `read()` to come within `tolerance` of `target`; a failure tells the last value."""
        last = []
        try:
            wait_for(what, lambda: (last.append(read()), abs(last[-1] - target) <= tolerance)[1] or None, 10)
        except Failure:
            check(False, f"{what}: it stayed at {last[-1]}")

    @gesture("the volume slider follows a drag from 0.7 to 0.3")
    def _():
        check(abs(value(VOLUME) - 0.7) < 0.005, f"the volume starts at {value(VOLUME)}")
        y = pointer.at(VOLUME)[1]
        pointer.drag(pointer.at(VOLUME, 0.7)[0], y, pointer.at(VOLUME, 0.3)[0], y)
        settles_at("the volume at 0.3", lambda: value(VOLUME), 0.3, 0.015)

    @gesture("the seek bar follows a drag from 20 % to 60 %")
    def _():
        y = pointer.at(SEEK)[1]
        pointer.drag(pointer.at(SEEK, 0.2)[0], y, pointer.at(SEEK, 0.6)[0], y)
        settles_at("the position at 60 %", lambda: value(SEEK) / DURATION, 0.6, 0.01)

    @gesture("a click on the seek bar sets the value under the pointer")
    def _():
        bar = pointer.rect(SEEK)
        for fraction in (0.01, 0.25, 0.75, 0.985):
            x, y = pointer.at(SEEK, fraction)
            pointer.click(x, y)
            meant = (x - bar["x"]) / bar["width"]
            settles_at(f"the position at {meant:.3f}", lambda: value(SEEK) / DURATION, meant, 0.005)
        check(session.find("[aria-label='Play']") is not None, "a click near the end finished the track")

    @gesture("a release outside the seek bar ends its drag")
    def _():
        pointer.click(*pointer.at(SEEK, 0.1))  # well away from the end, so the track plays on
        pointer.click(*pointer.at("[aria-label='Play']"))
        wait_for("playback", lambda: session.find("[aria-label='Pause']"), 30)
        x0, y = pointer.at(SEEK, 0.3)
        x1 = pointer.at(SEEK, 0.5)[0]
        pointer.press(x0, y)
        pointer.glide(x0, y, x1, y)
        pointer.glide(x1, y, x1, y - 60)
        pointer.release()
        # The bar follows playback again instead of holding the dragged value.
        wait_for("the position to move on from 50 %", lambda: value(SEEK) > 0.5 * DURATION + 1.5 or None, 30)
        paused()

    def moves(css, fx, fy, times=4, by=65):
        """Drags the window by the element at (fx, fy) `times` times, to the right and back: the
        window follows the pointer from where the press was."""
        moved = []
        for i in range(times):
            dx, dy = (by, 30) if i % 2 == 0 else (-by, -30)
            before = pointer.geometry()
            x, y = pointer.at(css, fx, fy)
            pointer.drag(x, y, x + dx, y + dy)
            time.sleep(0.3)
            after = pointer.geometry()
            moved.append((after["x"] - before["x"], after["y"] - before["y"]))
        expected = [(by, 30) if i % 2 == 0 else (-by, -30) for i in range(times)]
        check(moved == expected, f"the drags moved the window by {moved}, not {expected}")

    @gesture("every drag of the artwork moves the window, and the next click is a click")
    def _():
        moves(ARTWORK, 0.5, 0.3)
        lyrics_open = stored().get("isLyricsOpen")
        time.sleep(0.5)  # clicks closer than 400 ms to a toggle are ignored
        pointer.click(*pointer.at(ARTWORK, 0.5, 0.3))
        wait_for("the click to toggle the lyrics", lambda: stored().get("isLyricsOpen") is (not lyrics_open) or None, 10)

    @gesture("every drag of the title bar moves the window")
    def _():
        moves(TITLE_BAR, 0.4, 0.5)

    def double_clicks(manager):
        x, y = pointer.at(TITLE_BAR, 0.4, 0.5)
        pointer.double_click(x, y)
        at_rest(f"the compact window ({manager})", lambda: size()[1] == 80 and session.find(COMPACT_BAR))
        x, y = pointer.at(COMPACT_BAR, 0.45, 0.2)
        pointer.double_click(x, y)
        at_rest(f"the full window again ({manager})", lambda: shaped() and session.find(TITLE_BAR))

    gesture("double-clicks on the title bar and the compact bar switch the layout (window manager)")(
        lambda: double_clicks("window manager"))

    @gesture("every drag of the compact bar moves the window")
    def _():
        session.click("[title='Compact Mode']")
        at_rest("the compact window", lambda: size()[1] == 80)
        moves(COMPACT_BAR, 0.45, 0.2)
        session.click("[title='Exit Compact Mode']")
        at_rest("the full window", shaped)

    def resizes(manager):
        # Playlist hidden: a drag of the right edge widens the window and the height follows;
        # a drag back narrows it again.
        for dx in (60, -60):
            g = pointer.geometry()
            right, middle = g["x"] + g["width"] - 2, g["y"] + g["height"] // 2
            pointer.drag(right, middle, right + dx, middle)
            before = g["width"]
            # The page answers each resize with the width it read, which may trail the pointer by
            # a step or two of the drag on a busy machine (and the player has a least width); the
            # height always follows the width.
            at_rest(f"the window {'wider' if dx > 0 else 'narrower'} than {before}, in the player's shape ({manager})",
                    lambda: (size()[0] - before) * (1 if dx > 0 else -1) >= 20 and shaped())

    gesture("the right edge resizes the frameless window (window manager)")(lambda: resizes("window manager"))

    @gesture("the height follows quick width drags")
    def _():
        for round_ in range(4):
            g = pointer.geometry()
            x, y = g["x"] + g["width"] - 2, g["y"] + g["height"] // 2
            pointer.press(x, y)
            sign = 1 if round_ % 2 == 0 else -1
            for dx in (40, 10, 70, 30, 90, 20, 50):
                pointer.move(x + sign * dx, y)
                time.sleep(0.03)
            pointer.release()
            time.sleep(1)
            w, h = size()
            check(w != g["width"], f"round {round_ + 1}: the width stayed at {w}")
            check(abs(h - base_height(w)) <= 2, f"round {round_ + 1}: the window stayed at {w} × {h}")

    @gesture("the bottom edge gives the playlist its height")
    def _():
        pointer.click(*pointer.at("[title='Playlist']"))
        w = size()[0]
        at_rest("the window with the playlist", lambda: size() == (w, base_height(w) + 350))
        g = pointer.geometry()
        x, bottom = g["x"] + g["width"] // 2, g["y"] + g["height"] - 2
        pointer.drag(x, bottom, x, bottom - 100)
        at_rest(f"the window at {w} × {base_height(w) + 250}", lambda: size() == (w, base_height(w) + 250))
        wait_for("the playlist height 250", lambda: stored().get("playlistHeight") == 250 or None, 10)

    def picture(name, css=None):
        """What the display shows of the main window, or of one element of it."""
        r = pointer.rect(css) if css else pointer.geometry()
        path = os.path.join(artifacts, f"{name}.png")
        subprocess.run([grabber, *(str(int(r[k])) for k in ("x", "y", "width", "height")), path], check=True, timeout=60)
        check(os.path.getsize(path) > 1000, f"the picture {path} is empty")

    @gesture("pictures: the equaliser with one bubble, a long toast, a Korean playlist row")
    def _():
        pointer.click(*pointer.at("[title^='Equalizer']"))
        wait_for("the equaliser panel", lambda: session.find("[aria-label='Equalizer']"), 10)
        if session.find("[aria-label='Equalizer'] button") and session.script(
                "return [...document.querySelectorAll('[aria-label=Equalizer] button')].some(b => b.textContent === 'OFF')"):
            session.script("[...document.querySelectorAll('[aria-label=Equalizer] button')].find(b => b.textContent === 'OFF').click()")
        time.sleep(0.5)
        pointer.move(*pointer.at("[aria-label='Equalizer'] [role=group] > :nth-child(5)", 0.5, 0.45))
        time.sleep(0.8)
        visible = session.script("""return [...document.querySelectorAll('[aria-label=Equalizer] *')]
            .filter(e => String(e.className).includes('group-hover/column') && getComputedStyle(e).opacity === '1').length""")
        picture("eq-one-bubble", ARTWORK)
        check(visible == 1, f"{visible} value bubbles show with the pointer over one column")
        pointer.click(*pointer.at("[title^='Equalizer']"))
        time.sleep(0.5)
        session.invoke("plugin:event|emit", {"event": "show-toast", "payload": {
            "message": "Global Shortcut Error: the key combination Ctrl+Alt+Shift+F12 is already taken by another program", "iconType": "eq"}})
        time.sleep(0.6)
        picture("toast-long", ARTWORK)
        pointer.click(*pointer.at("[title='Playlist']"))
        wait_for("the Korean row", lambda: session.script("return document.body.innerText.includes('서울의 밤')") or None, 10)
        time.sleep(0.5)
        picture("playlist-korean-row")
        pointer.click(*pointer.at("[title='Playlist']"))
        at_rest("the window without the playlist", shaped)  # before the window manager goes

    wm.stop()
    gesture("double-clicks on the title bar and the compact bar switch the layout (no window manager)")(
        lambda: double_clicks("no window manager"))

    @gesture("every drag moves the window (no window manager)")
    def _():
        moves(ARTWORK, 0.5, 0.3, times=2)
        moves(TITLE_BAR, 0.4, 0.5, times=2)

    gesture("the right edge resizes the frameless window (no window manager)")(lambda: resizes("no window manager"))
finally:
    session.close()
    end_program(scratch)
    wm.stop()

if failures:
    sys.exit("FAIL:\n  " + "\n  ".join(failures))
print("ok: the main window under a real pointer")
