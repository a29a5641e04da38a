"""Hide and show, keep-above and context menus, under openbox, seen through X11 and the page."""
import ctypes
import os
import subprocess
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch = sys.argv[1], sys.argv[2]


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=30).stdout


def root_ids(prop):
    """The window ids an EWMH list property of the root window holds, in its order."""
    text = run("xprop", "-root", prop)
    return [int(w.strip(), 16) for w in text.split("#", 1)[1].split(",")] if "#" in text else []


def state(window):
    return run("xprop", "-id", str(window), "_NET_WM_STATE", "WM_STATE")


def ok(answer, what):
    check(isinstance(answer, dict) and "ok" in answer, f"{what} answered {answer}")
    return answer["ok"]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("pad", ctypes.c_long * 12)]


def keep_above_through_the_window_manager(window):
    """What a window manager's own menu does: asks it for _NET_WM_STATE_ABOVE on `window`."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    check(display, "no X display")
    message = ClientMessage(type=33, send_event=1, display=display, window=window, format=32,
                            message_type=x11.XInternAtom(display, b"_NET_WM_STATE", 0))
    message.data[0], message.data[1], message.data[3] = 1, x11.XInternAtom(display, b"_NET_WM_STATE_ABOVE", 0), 2
    x11.XSendEvent(display, x11.XDefaultRootWindow(display), 0, (1 << 19) | (1 << 20), ctypes.byref(message))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


window_manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
session = None
try:
    wait_for("openbox", lambda: "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK") or None, 60)
    session = Session(exit_recording_wrapper(scratch, binary))
    session.wait_for_page("main")
    main_handle = session.get("/window")
    pid = int(open(os.path.join(scratch, "program.pid")).read())

    def clients():
        return [w for w in root_ids("_NET_CLIENT_LIST") if f"= {pid}" in run("xprop", "-id", str(w), "_NET_WM_PID")]

    main = wait_for("main managed by openbox", lambda: (lambda c: c[0] if len(c) == 1 else None)(clients()), 60)
    ok(session.invoke("open_settings_window"), "open_settings_window")
    settings = wait_for("settings managed by openbox",
                        lambda: (lambda c: c[0] if len(c) == 1 else None)([w for w in clients() if w != main]), 60)
    settings_handle = next(h for h in wait_for("two windows", lambda: (lambda h: h if len(h) == 2 else None)(session.handles()))
                           if h != main_handle)
    session.switch_to(settings_handle)
    session.wait_for_page("settings")
    session.switch_to(main_handle)

    # "Hide the application" with main focused: both windows iconified, both still in the task list.
    ok(session.invoke("focus_window", {"label": "main"}), "focus_window")
    wait_for("main focused", lambda: main in root_ids("_NET_ACTIVE_WINDOW") or None, 30)
    ok(session.invoke("toggle_app_focus"), "toggle_app_focus")
    for window in (main, settings):
        wait_for(f"window {window} iconified", lambda: "Iconic" in state(window) or None, 30)
        check("_NET_WM_STATE_HIDDEN" in state(window), f"window {window} is not marked hidden: {state(window)}")
    check(sorted(clients()) == sorted([main, settings]), f"hiding took windows off the task list: {clients()}")

    # Positions sent while main is iconified: it is handed only the newest, in front of the next
    # other event; and the newest again at once when it is shown. Sent from the settings window, so
    # no answer to main's own calls brings them early.
    session.record_events(["time-update", "e2e-mark"])

    def send_from_settings(*events):
        session.switch_to(settings_handle)
        for event, payload in events:
            ok(session.invoke("plugin:event|emit", {"event": event, "payload": payload}), f"emit {event}")
        session.switch_to(main_handle)

    def main_heard():
        return [e["payload"] for e in session.events()]

    send_from_settings(("time-update", 1), ("time-update", 2), ("e2e-mark", "a"))
    wait_for("the mark in main", lambda: "a" in main_heard() or None, 30)
    check(main_heard() == [2, "a"], f"iconified main heard {main_heard()}, not the newest position and then the mark")
    send_from_settings(("time-update", 3), ("time-update", 4))

    # Brought forward again: every window back, main on top and focused.
    ok(session.invoke("toggle_app_focus"), "toggle_app_focus")
    for window in (main, settings):
        wait_for(f"window {window} shown again", lambda: "Normal" in state(window) or None, 30)
    wait_for("main focused again", lambda: main in root_ids("_NET_ACTIVE_WINDOW") or None, 30)
    wait_for("the held position in main", lambda: 4 in main_heard() or None, 30)
    check(main_heard() == [2, "a", 4], f"main shown again heard {main_heard()}, not the newest held position")
    stacking = [w for w in root_ids("_NET_CLIENT_LIST_STACKING") if w in (main, settings)]
    check(stacking == [settings, main], f"main is not on top: stacking {stacking}, main {main}")

    # Keep-above set through the window manager is what the program answers.
    check(ok(session.invoke("plugin:window|is_always_on_top"), "is_always_on_top") is False, "main starts above")
    keep_above_through_the_window_manager(main)
    wait_for("the window manager to keep main above", lambda: "_NET_WM_STATE_ABOVE" in state(main) or None, 30)
    wait_for("the program to read keep-above back",
             lambda: ok(session.invoke("plugin:window|is_always_on_top"), "is_always_on_top") or None, 30)

    # A context menu from the page pops up (a new override-redirect window) and says nothing on
    # standard error; Escape closes it.
    answered = threading.Event()

    def close_menu():  # the command answers once the menu has closed
        while not answered.wait(1):
            subprocess.run(["xdotool", "key", "Escape"], timeout=30)
    closer = threading.Thread(target=close_menu)
    closer.start()
    try:
        ok(session.invoke("show_playlist_context_menu"), "show_playlist_context_menu")
    finally:
        answered.set()
        closer.join()
    with open(os.path.join(scratch, "program.stderr")) as f:
        errors = f.read()
    check("no trigger event" not in errors, f"the menu complained: {errors}")
    print("ok: hide iconifies every window, showing restores them with main on top, keep-above read back, quiet menus")
    print("ok: an iconified window gets only the newest position, before the next event and when shown")
finally:
    if session:
        session.close()
    end_program(scratch)
    window_manager.terminate()
    window_manager.wait(timeout=30)
