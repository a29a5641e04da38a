"""The settings and tag editor windows under a real pointer with openbox (see secondary_windows.sh):
an instant click on the title strip leaves the window where it is, and the window buttons laid
over the strip are drawn and work before and after a minimise with their own button and a
restore as a task bar does it."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pointer import Pointer, WindowManager, geometry, xdotool  # noqa: E402
from steps import Steps  # noqa: E402
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, artifacts, grabber, track = sys.argv[1:]
STRIP = 36  # the page's title strip, which the buttons sit over
step = Steps()


def named(title):
    found = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], capture_output=True, text=True,
                           timeout=30).stdout.split()
    return found[0] if found else None


def wm_state(window):
    return subprocess.run(["xprop", "-id", str(window), "WM_STATE"], capture_output=True, text=True,
                          timeout=30).stdout


def strip_pixels(window, name):
    """The title strip's right end as the display shows it (rows of RGB), saved as `name`.png too."""
    g = geometry(window)
    box = [g["x"] + g["width"] - 140, g["y"], 140, STRIP]
    subprocess.run([grabber, *map(str, box), os.path.join(artifacts, f"{name}.png")], check=True, timeout=60)
    raw = os.path.join(scratch, "strip.rgb")
    subprocess.run([grabber, *map(str, box), raw], check=True, timeout=60)
    with open(raw, "rb") as f:
        data = f.read()
    return box, [[data[(y * 140 + x) * 3:(y * 140 + x) * 3 + 3] for x in range(140)] for y in range(STRIP)]


def button_centres(window, name):
    """The screen centres of the buttons drawn over the strip's right end, left to right: runs of
    columns whose pixels stand out from the strip's background (its leftmost column)."""
    (left, top, _, _), rows = strip_pixels(window, name)
    background = rows[STRIP // 2][0]
    marked = [any(sum(abs(a - b) for a, b in zip(row[x], background)) > 90 for row in rows[4:STRIP - 4])
              for x in range(140)]
    runs, start = [], None
    for x, on in enumerate(marked + [False]):
        if on and start is None:
            start = x
        elif not on and start is not None:
            runs.append((start, x))
            start = None
    return [(left + (a + b) // 2, top + STRIP // 2) for a, b in runs]


def three_buttons(window, name):
    centres = wait_for(f"three window buttons ({name})", lambda: (lambda c: c if len(c) == 3 else None)(
        button_centres(window, name)), 10)
    return centres


wm = WindowManager()
wm.start()
session = Session(exit_recording_wrapper(scratch, binary), [track])
try:
    session.wait_for_page("main")
    main = session.handles()[0]
    with open(os.path.join(scratch, "program.pid")) as f:
        pid = int(f.read())
    pointer = Pointer(session, pid)

    def open_window(command, args, title, label):
        check("ok" in session.invoke(command, args), f"{command} failed")
        window = wait_for(f"a window named {title}", lambda: named(title), 30)
        handle = wait_for(f"the page of {label}", lambda: next(
            (h for h in session.handles() if h != main and h not in opened), None), 30)
        opened.append(handle)
        session.switch_to(handle)
        session.wait_for_page(label)
        time.sleep(1)
        return window
    opened = []

    for command, args, title, label in (("open_settings_window", {}, "Calyphon Settings", "settings"),
                                        ("open_tag_editor", {"path": track}, "Calyphon Tag Editor", "tag_editor")):
        window = open_window(command, args, title, label)
        own = Pointer.__new__(Pointer)
        own.session, own.window = session, window

        @step(f"an instant click on the {label} title strip leaves the window where it is")
        def _():
            for attempt in range(3):
                before = geometry(window)
                x, y = own.at("header", 0.4, 0.5)
                own.click(x, y)
                own.glide(x, y, x + 90, y + 60)
                time.sleep(0.5)
                after = geometry(window)
                if (after["x"], after["y"]) != (before["x"], before["y"]):
                    # Drops the window the pointer carries and puts it back for the steps after.
                    xdotool("click", 1)
                    xdotool("windowmove", window, before["x"], before["y"])
                    time.sleep(0.5)
                check((after["x"], after["y"]) == (before["x"], before["y"]),
                      f"click {attempt + 1}: the window went from {before} to {after} with no button held")

        @step(f"the {label} window buttons are there after a minimise with their own button and a restore")
        def _():
            minimise, maximise, close = three_buttons(window, f"{label}-buttons-before")
            own.click(*minimise)
            wait_for(f"{label} minimised", lambda: "Iconic" in wm_state(window) or None, 10)
            xdotool("windowactivate", window)
            wait_for(f"{label} restored", lambda: "Normal" in wm_state(window) or None, 10)
            time.sleep(1)
            check(three_buttons(window, f"{label}-buttons-restored") == [minimise, maximise, close],
                  "the buttons moved")
            own.click(*maximise)
            wait_for(f"{label} maximised", lambda: geometry(window)["width"] > 900 or None, 10)
            time.sleep(0.5)
            maximised = three_buttons(window, f"{label}-buttons-maximised")
            own.click(*maximised[1])
            wait_for(f"{label} back to its size", lambda: geometry(window)["width"] < 900 or None, 10)
            time.sleep(0.5)
            own.click(*three_buttons(window, f"{label}-buttons-unmaximised")[2])
            wait_for(f"{label} closed by its own button", lambda: None if named(title) else True, 10)

        session.switch_to(main)
finally:
    session.close()
    end_program(scratch)
    wm.stop()

step.finish("the settings and tag editor windows")
