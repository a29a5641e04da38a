"""A real pointer for the end-to-end tests: xdotool moves and presses the X server's own pointer,
so the program gets the events a user's mouse gives it, window manager and all. Positions on a
page are turned into screen positions through the program window's place on the screen."""
import re
import subprocess
import sys
import time

from webdriver import Failure, check, wait_for


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], check=True, capture_output=True, text=True, timeout=60).stdout


class WindowManager:
    """openbox on the test's display, for the life of a `with` block or until `stop`."""

    def __init__(self):
        self.process = None

    def start(self):
        self.process = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the window manager", lambda: self.running() or None, 30)

    @staticmethod
    def running():
        root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True, timeout=30)
        return "window id" in root.stdout

    def stop(self):
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(timeout=30)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            self.process = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *_):
        self.stop()


class Pointer:
    """The pointer over one program window whose page `session` drives."""

    def __init__(self, session, pid):
        self.session = session
        self.window = wait_for("the program's window", lambda: self._largest_window(pid), 60)

    @staticmethod
    def _largest_window(pid):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               capture_output=True, text=True, timeout=30).stdout.split()
        sized = [(g["width"] * g["height"], w) for w in found if (g := geometry(w))]
        return max(sized)[1] if sized else None

    def geometry(self):
        """The window's client area on the screen: x, y, width, height."""
        return geometry(self.window)

    def rect(self, css):
        """An element's box in screen pixels."""
        box = self.session.script("""
            const e = document.querySelector(arguments[0]);
            if (!e) return null;
            const r = e.getBoundingClientRect();
            return {x: r.left, y: r.top, width: r.width, height: r.height};""", css)
        check(box is not None, f"no element {css}")
        g = self.geometry()
        return {**box, "x": box["x"] + g["x"], "y": box["y"] + g["y"]}

    def at(self, css, fx=0.5, fy=0.5):
        """The whole screen pixel at fractions (fx, fy) of an element's box."""
        r = self.rect(css)
        return int(r["x"] + fx * r["width"]), int(r["y"] + fy * r["height"])

    @staticmethod
    def move(x, y):
        xdotool("mousemove", x, y)

    def press(self, x, y):
        self.move(x, y)
        time.sleep(0.1)
        xdotool("mousedown", 1)
        time.sleep(0.1)

    @staticmethod
    def release():
        xdotool("mouseup", 1)
        time.sleep(0.1)

    def glide(self, x0, y0, x1, y1, steps=12, pause=0.02):
        """Moves from (x0, y0) to (x1, y1) in even steps, as a hand does."""
        for i in range(1, steps + 1):
            self.move(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))
            time.sleep(pause)

    def drag(self, x0, y0, x1, y1, steps=12, pause=0.02):
        self.press(x0, y0)
        self.glide(x0, y0, x1, y1, steps, pause)
        time.sleep(0.1)
        self.release()

    def click(self, x, y):
        self.move(x, y)
        time.sleep(0.1)
        xdotool("click", 1)
        time.sleep(0.1)

    def double_click(self, x, y):
        self.move(x, y)
        time.sleep(0.1)
        xdotool("click", "--repeat", 2, "--delay", 80, 1)
        time.sleep(0.1)


class Steps:
    """Named steps of a test, each run where it is declared (`@steps("name")` over a function);
    one that fails is noted and the others still run."""

    def __init__(self):
        self.failures = []

    def __call__(self, name):
        def run(body):
            try:
                body()
                print(f"ok: {name}")
            except Failure as failure:
                self.failures.append(f"{name}: {failure.code}")
                print(f"{name}: {failure.code}", file=sys.stderr)
        return run

    def finish(self, what):
        if self.failures:
            sys.exit("FAIL:\n  " + "\n  ".join(self.failures))
        print(f"ok: {what}")


def geometry(window):
    info = subprocess.run(["xwininfo", "-id", str(window)], capture_output=True, text=True, timeout=30).stdout
    fields = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(-?\d+)", info, re.M))
    if len(fields) < 4:
        return None
    return {"x": int(fields["Absolute upper-left X"]), "y": int(fields["Absolute upper-left Y"]),
            "width": int(fields["Width"]), "height": int(fields["Height"])}
