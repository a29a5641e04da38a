"""The program's windows and desktop events, observed in its pages: a second launch hands its files
to the running program, a garbage message on its socket changes nothing, a file dragged in from
another program reaches the page with its path, the settings and tag editor windows exist once,
cycling the focus wraps around, and closing "main" ends the program with status 0."""
import glob
import os
import socket
import stat
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, drag_source = sys.argv[1], sys.argv[2], sys.argv[3]
a, b = os.path.join(scratch, "tones", "first tone.flac"), os.path.join(scratch, "tones", "second tone.flac")
dropped = os.path.join(scratch, "dropped", "dropped tone #1.flac")

EVENTS = ["file-opened", "change-track", "calyphon://drag-enter", "calyphon://drag-over",
          "calyphon://drag-drop", "calyphon://drag-leave"]


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30).stdout.strip()


def ok(answer, what):
    check(isinstance(answer, dict) and "ok" in answer, f"{what} answered {answer}")
    return answer["ok"]


session = Session(exit_recording_wrapper(scratch, binary))
source = None
try:
    session.wait_for_page("main")
    main = session.get("/window")
    session.record_events(EVENTS)

    # A second launch with two files: it exits 0 and the first instance's page hears both paths,
    # in order, as one "file-opened".
    env = {k: v for k, v in os.environ.items() if k != "WEBKIT_INSPECTOR_SERVER"}
    second = subprocess.run([binary, a, b], env=env, cwd=scratch, capture_output=True, text=True, timeout=120)
    check(second.returncode == 0, f"the second launch exited {second.returncode}: {second.stderr}")
    opened = wait_for("\"file-opened\" in main", lambda: session.events("file-opened") or None)
    check(opened[0]["payload"] == [a, b], f"\"file-opened\" carried {opened[0]['payload']}")

    # A garbage message on the program's socket: no event, and the program keeps answering.
    sockets = [p for p in glob.glob(os.path.join(os.environ["XDG_RUNTIME_DIR"], "**"), recursive=True)
               if stat.S_ISSOCK(os.lstat(p).st_mode)]
    check(sockets, "no single-instance socket in the runtime folder")
    for path in sockets:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
            s.connect(path)
            s.settimeout(10)
            try:
                s.sendall(b"\xff\x00garbage{[" * 4096)
                s.shutdown(socket.SHUT_WR)
                s.recv(1024)
            except OSError:
                pass  # the program may drop the connection: that is fine
    unknown = session.invoke("no_such_command")
    check(unknown == {"err": "command no_such_command not found"}, f"after garbage on the socket the bridge answered {unknown}")

    # A file dragged from another program onto the main window's upper part.
    rect = session.window_rect()
    session.post("/window/rect", {"x": 300, "y": 60})
    rect = wait_for("the main window at 300,60", lambda: (lambda r: r if (r["x"], r["y"]) == (300, 60) else None)(session.window_rect()), 30)
    source = subprocess.Popen([drag_source, "20", "60", "file://" + dropped.replace(" ", "%20").replace("#", "%23")],
                              stdout=subprocess.PIPE, text=True)
    check(source.stdout.readline().strip() == "ready", "the drag source did not start")
    wait_for("the drag source window", lambda: xdotool("search", "--name", "^drag source$") or None, 30)
    target = (rect["x"] + rect["width"] // 2, rect["y"] + rect["height"] // 3)
    xdotool("mousemove", "--sync", "80", "120")
    xdotool("mousedown", "1")
    steps = 24
    for i in range(1, steps + 1):
        x = 80 + (target[0] - 80) * i // steps
        y = 120 + (target[1] - 120) * i // steps
        xdotool("mousemove", "--sync", str(x), str(y), "sleep", "0.05")
    for wiggle in (3, 0):  # a couple of moves at the target so it sees "over" there
        xdotool("mousemove", "--sync", str(target[0] + wiggle), str(target[1]), "sleep", "0.1")
    wait_for("\"calyphon://drag-over\" in main", lambda: session.events("calyphon://drag-over") or None, 30)
    xdotool("mouseup", "1")
    drops = wait_for("\"calyphon://drag-drop\" in main", lambda: session.events("calyphon://drag-drop") or None, 30)
    enter = session.events("calyphon://drag-enter")
    check(enter and enter[0]["payload"]["paths"] == [dropped], f"drag-enter carried {enter}")
    check(drops[0]["payload"]["paths"] == [dropped], f"drag-drop carried {drops[0]['payload']}")
    position = drops[0]["payload"]["position"]
    expected = (target[0] - rect["x"], target[1] - rect["y"])
    check(abs(position["x"] - expected[0]) <= 4 and abs(position["y"] - expected[1]) <= 4,
          f"the drop was at {position}, the pointer at {expected} in the window")
    source.terminate()
    source.wait(timeout=30)
    source = None

    # "settings" twice from the page: one settings window, and its page loads.
    ok(session.invoke("open_settings_window"), "open_settings_window")
    handles = wait_for("a second window", lambda: (lambda h: h if len(h) == 2 else None)(session.handles()))
    ok(session.invoke("open_settings_window"), "open_settings_window again")
    check(len(session.handles()) == 2, f"two calls of open_settings_window gave windows {session.handles()}")
    settings = next(h for h in handles if h != main)
    session.switch_to(settings)
    session.wait_for_page("settings")
    session.switch_to(main)

    # cycle_windows in label order, "main" then "settings", wrapping around. The focused X window
    # is told apart by its size, which the two windows do not share. Without a window manager a
    # new window may be shown without the focus, so the first cycle only has to land on one of
    # the two; the next two must alternate, and one of them wraps from "settings" to "main".
    sizes = {}
    for handle, label in ((main, "main"), (settings, "settings")):
        session.switch_to(handle)
        r = session.window_rect()
        sizes[(r["width"], r["height"])] = label
    session.switch_to(main)
    check(len(sizes) == 2, f"the two windows have one size: {sizes}")

    def focused_label():
        geometry = xdotool("getwindowfocus", "getwindowgeometry")
        for line in geometry.splitlines():
            if "Geometry:" in line:
                w, h = line.split()[-1].split("x")
                return sizes.get((int(w), int(h)))
        return None
    ok(session.invoke("cycle_windows"), "cycle_windows")
    focus = wait_for("the focus on a window of the program", focused_label, 30)
    for _ in range(2):
        expected_label = "main" if focus == "settings" else "settings"
        ok(session.invoke("cycle_windows"), "cycle_windows")
        focus = wait_for(f"the focus on {expected_label}", lambda: (lambda f: f if f == expected_label else None)(focused_label()), 30)

    # The tag editor twice: the second call sends "change-track" with the new path, no new window.
    ok(session.invoke("open_tag_editor", {"path": a}), "open_tag_editor")
    wait_for("a third window", lambda: (lambda h: h if len(h) == 3 else None)(session.handles()))
    check(not session.events("change-track"), f"the first open_tag_editor sent {session.events('change-track')}")
    ok(session.invoke("open_tag_editor", {"path": b}), "open_tag_editor again")
    changed = wait_for("\"change-track\" in main", lambda: session.events("change-track") or None, 30)
    check(b in str(changed[0]["payload"]), f"\"change-track\" carried {changed[0]['payload']}")
    check(len(session.handles()) == 3, f"two calls of open_tag_editor gave windows {session.handles()}")

    check(len(session.events("file-opened")) == 1, f"\"file-opened\" arrived {session.events('file-opened')}")

    # Closing "main" with its own button ends the program, other windows open or not, with 0.
    close = wait_for("the close button", lambda: session.find("[aria-label='Close']"), 30)
    try:
        session.post(f"/element/{close}/click")  # the window may be gone before the answer
    except (OSError, ValueError):
        pass
    status = wait_for("the program to end", lambda: (lambda p: open(p).read().strip() if os.path.exists(p) else None)(
        os.path.join(scratch, "program.exit")), 60)
    check(status == "0", f"closing main ended the program with status {status}")
    print("ok: second launch, socket garbage, drag and drop, settings, cycle, tag editor, close")
finally:
    if source:
        source.kill()
        source.wait()
    session.close()
    end_program(scratch)
