"""Kills the web process of a window of the real program and watches the page come back: the
settings window's, seen through WebDriver (a new document in the same window), then the main
window's while it plays. WebKitWebDriver drops its session once the main page's process is
gone, so the main window is watched on the display instead: it moves again (its position ticks)
and shows what it showed before, while the device goes on playing the tone."""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from played import launch_again, sounding  # noqa: E402
from process_tree import web_processes as program_web_processes  # noqa: E402
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, tone, grabber = sys.argv[1:5]
output = os.environ["SDL_DISKAUDIOFILE"]
BACK_WITHIN = 3.0  # seconds from the kill to the page drawn again, on a quiet machine
BACK_WITHIN_LOADED = 20  # what the test waits for on a loaded one; the time taken is printed


def web_processes():
    with open(os.path.join(scratch, "program.pid")) as f:
        return program_web_processes(int(f.read()))


session = Session(exit_recording_wrapper(scratch, binary))
try:
    def page_state():
        value = session.script(
            "return {mark: window.__e2eMark ?? null, ready: document.readyState,"
            " root: (document.getElementById('root')?.childElementCount ?? 0) > 0,"
            " text: document.body.innerText, playing: !!document.querySelector(\"[aria-label='Pause']\")}")
        return value if isinstance(value, dict) and "mark" in value else None

    session.wait_for_page("main")
    main = session.get("/window")
    rect = session.window_rect()
    # Handed over as a second launch does once the page listens: it joins the playlist and plays.
    launch_again(binary, [tone], scratch)
    wait_for("the track to play", lambda: (lambda s: s if s and "Revival Tone" in s["text"] and s["playing"] else None)(
        page_state()), 60)
    wait_for("the tone in the output", lambda: sounding(output) or None, 30)

    # The main window's processes are the ones there were before the settings window opened.
    mains = web_processes()
    check(mains, "no web process found below the program")
    check("ok" in session.invoke("open_settings_window"), "open_settings_window failed")
    handles = wait_for("the settings window", lambda: (lambda h: h if len(h) == 2 else None)(session.handles()))
    session.switch_to(next(h for h in handles if h != main))
    session.wait_for_page("settings")
    settings = web_processes() - mains
    check(settings, "the settings window brought no web process of its own")

    # Beside the main window, so neither hides the other on the display.
    session.post("/window/rect", {"x": rect["x"] + rect["width"] + 50, "y": rect["y"]})
    settings_rect = wait_for("the settings window beside main", lambda: (lambda r: r if r["x"] >= rect["x"] + rect["width"]
                             else None)(session.window_rect()), 30)
    session.switch_to(main)

    # WebKitWebDriver drops its session once a page's process is gone, so from here on the
    # windows are watched on the display and in the process table.
    def picture(r):
        path = os.path.join(scratch, "window.rgb")
        subprocess.run([grabber, str(r["x"]), str(r["y"]), str(r["width"]), str(r["height"]), path],
                       check=True, timeout=60)
        with open(path, "rb") as f:
            return f.read()

    def share_changed(a, b):
        # Pixels that differ plainly, not by a step of a fade or of antialiasing.
        pixels = len(a) // 3
        return sum(1 for i in range(0, len(a), 3) if max(abs(a[i + k] - b[i + k]) for k in range(3)) > 40) / max(1, pixels)

    def kill_and_wait_for_a_new_process(label, victims):
        known = web_processes()
        for pid in victims:
            os.kill(pid, signal.SIGKILL)
        killed = time.monotonic()
        wait_for(f"a new web process for {label}", lambda: (web_processes() - known) or None, 60, interval=0.05)
        return killed

    # Settings: a page without motion, so it must be served by a new process and look as before.
    def at_rest(r):
        def settled():
            first = picture(r)
            time.sleep(0.5)
            return first if picture(r) == first else None
        return wait_for("the window at rest", settled, 30, interval=0)

    before = at_rest(settings_rect)
    killed = kill_and_wait_for_a_new_process("settings", settings)
    wait_for("the settings window drawn as before", lambda: share_changed(before, picture(settings_rect)) < 0.1 or None,
             BACK_WITHIN_LOADED, interval=0.1)
    took = time.monotonic() - killed
    check(sounding(output), "the tone stopped when the settings page died")
    print(f"settings: a new process, the window drawn as before after {took * 1000:.0f} ms")

    # Main: moving again (its position ticks) and showing what it showed before, the tone playing on.
    def drawn_again():
        first = picture(rect)
        time.sleep(1.1)  # the shown position ticks once a second while playing
        second = picture(rect)
        return second if first != second else None

    before = wait_for("the main window moving on the display", drawn_again, 30, interval=0)
    killed = kill_and_wait_for_a_new_process("main", mains)

    def back_as_before():
        after = drawn_again()
        return after if after is not None and share_changed(before, after) < 0.1 else None

    wait_for("the main page moving again, showing what it showed", back_as_before, BACK_WITHIN_LOADED, interval=0)
    took = time.monotonic() - killed
    check(sounding(output), "the tone stopped when the main page died")
    print(f"main: moving again as before after {took * 1000:.0f} ms (aim: {BACK_WITHIN} s); the tone plays on")
    print("ok: killed web processes are replaced and their pages come back")
except SystemExit:
    with open(os.path.join(scratch, "program.stderr")) as f:
        print(f.read()[-3000:], file=sys.stderr)
    raise
finally:
    session.close()
    end_program(scratch)
