"""The installed program, started from its prefix: it plays the file named on its command line,
its windows carry the icon in every size (_NET_WM_ICON), and making it the default player writes
the installed desktop entry's very text, the installed executable in its Exec line."""
import array
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

prefix, scratch, artifacts, tone, grabber, logo_rgba = sys.argv[1:7]
output = os.environ["SDL_DISKAUDIOFILE"]
entry_name = "com.quillmoor.calyphon.desktop"


def recent_peak():
    """The peak of the last quarter second the device played (2 channels of 32-bit floats)."""
    size = os.path.getsize(output) // 8 * 8
    want = min(size, 48000 * 8 // 4)
    with open(output, "rb") as f:
        f.seek(size - want)
        return max((abs(s) for s in array.array("f", f.read(want))), default=0.0)


def window_icons(window):
    """The icons the window's _NET_WM_ICON holds, in their order, as (width, height, ARGB pixels):
    width, height and that many pixels, one after the other. xprop reads 250,000 bytes of a
    property unless told."""
    text = subprocess.run(["xprop", "-len", "100000000", "-id", str(window), "-notype", "32c", "_NET_WM_ICON"],
                          capture_output=True, text=True, timeout=60).stdout
    check("=" in text, f"window {window} has no _NET_WM_ICON: {text}")
    values = [int(v) for v in text.split("=", 1)[1].split(",")]
    icons = []
    while len(values) >= 2:
        width, height = values[0], values[1]
        check(len(values) >= 2 + width * height, f"window {window} has a short {width}x{height} icon")
        icons.append((width, height, values[2:2 + width * height]))
        values = values[2 + width * height:]
    return icons


session = Session(exit_recording_wrapper(scratch, os.path.join(prefix, "bin", "calyphon")), [tone])
try:
    session.wait_for_page("main")
    wait_for("the title", lambda: session.script("return document.body.innerText.includes('Installed Tone')") or None, 60)
    wait_for("playback", lambda: session.find("[aria-label='Pause']"), 30)
    wait_for("the tone in the output", lambda: recent_peak() > 0.1 or None, 30)

    r = session.window_rect()
    picture = os.path.join(artifacts, "installed-main.png")
    subprocess.run([grabber, str(r["x"]), str(r["y"]), str(r["width"]), str(r["height"]), picture], check=True,
                   timeout=60)

    # Every window carries the icon: the main window and one opened later, the settings window.
    check(session.invoke("open_settings_window") == {"ok": None}, "open_settings_window failed")
    pid = open(os.path.join(scratch, "program.pid")).read().strip()
    windows = wait_for("the main and the settings window", lambda: (lambda found: found if len(found) == 2 else None)(
        subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", pid], capture_output=True, text=True,
                       timeout=30).stdout.split()), 60)
    raw = open(logo_rgba, "rb").read()
    logo = [raw[i + 3] << 24 | raw[i] << 16 | raw[i + 1] << 8 | raw[i + 2] for i in range(0, len(raw), 4)]
    for window in windows:
        icons = window_icons(window)
        sizes = [(w, h) for w, h, _ in icons]
        check(sizes == [(n, n) for n in (16, 32, 48, 64, 128, 256)], f"window {window} carries the icons {sizes}")
        check(icons[-1][2] == logo, f"the largest icon of window {window} is not the program's logo")

    answer = session.invoke("toggle_file_association", {"extension": ".mp3", "active": True})
    check(answer == {"ok": True}, f"toggle_file_association answered {answer}")
    written = open(os.path.join(os.environ["XDG_DATA_HOME"], "applications", entry_name)).read()
    installed = open(os.path.join(prefix, "share", "applications", entry_name)).read()
    check(written == installed, f"the associations wrote\n{written}\nbut the install put\n{installed}")
    print(f"ok: installed program played, its windows carry its icon, it writes the installed entry; picture {picture}")
finally:
    session.close()
    end_program(scratch)
