"""A small WebDriver client for the end-to-end tests: starts WebKitWebDriver, opens a session on the
real program and talks to its pages. Standard library only."""
import base64
import json
import os
import signal
import socket
import subprocess
import time
import urllib.error
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class Failure(SystemExit):
    def __init__(self, message):
        super().__init__(f"FAIL: {message}")


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, probe, seconds=90, interval=0.25):
    """Polls `probe` until it returns something other than None, for at most `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value is not None:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what}")
        time.sleep(interval)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def exit_recording_wrapper(folder, binary):
    """A launcher that runs `binary` with its arguments and writes its pid, standard error and exit
    status into `folder`, so a test sees how the program WebKitWebDriver started ran and ended. A
    signal to the launcher is passed on to the program."""
    path = os.path.join(folder, "launch-program")
    with open(path, "w") as f:
        f.write(f"""#!/bin/sh
"{binary}" "$@" 2>"{folder}/program.stderr" &
child=$!
echo $child > "{folder}/program.pid"
trap 'kill -TERM $child 2>/dev/null' TERM INT HUP
wait $child
status=$?
# A trapped signal ends the first wait early; the second one collects the real status.
kill -0 $child 2>/dev/null && {{ wait $child; status=$?; }}
echo $status > "{folder}/program.exit"
""")
    os.chmod(path, 0o755)
    return path


class Session:
    """One WebDriver session on the program started with `args` (after --automation)."""

    def __init__(self, binary, args=()):
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}"
        self.driver = subprocess.Popen(["WebKitWebDriver", f"--port={self.port}"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.id = None
        try:
            wait_for("the WebDriver service", self._driver_up)
            caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {
                "binary": binary, "args": ["--automation", *args]}}}}
            created = self._request("POST", "/session", caps, timeout=180)
            check(isinstance(created, dict) and "sessionId" in created, f"no session: {created}")
            self.id = created["sessionId"]
            self.post("/timeouts", {"script": 120000})
        except BaseException:
            self.close()
            raise

    def _driver_up(self):
        try:
            with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                return True
        except OSError:
            return None

    def _request(self, method, path, body=None, timeout=120):
        data = json.dumps(body).encode() if body is not None else None
        req = urllib.request.Request(self.base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(req, timeout=timeout) as resp:
                return json.load(resp)["value"]
        except urllib.error.HTTPError as e:
            return json.load(e)["value"]

    def get(self, path):
        return self._request("GET", f"/session/{self.id}{path}")

    def post(self, path, body=None):
        return self._request("POST", f"/session/{self.id}{path}", {} if body is None else body)

    def script(self, source, *args):
        return self.post("/execute/sync", {"script": source, "args": list(args)})

    def async_script(self, source, *args):
        """`source` ends by calling `done(value)`."""
        return self.post("/execute/async", {"script": "const done = arguments[arguments.length - 1];\n" + source,
                                            "args": list(args)})

    def invoke(self, cmd, args=None):
        """Calls the bridge from the current window's page, as the page's own `invoke` does;
        answers the envelope, or {"thrown": text} if the message was refused."""
        return self.async_script(
            "window.webkit.messageHandlers.calyphon.postMessage({cmd: arguments[0], args: arguments[1]})"
            ".then(r => done(typeof r === 'string' ? JSON.parse(r) : r), e => done({thrown: String(e)}));",
            cmd, args or {})

    def wait_for_page(self, label):
        """Waits until the current window's page has loaded and rendered its root."""
        return wait_for(f"the page of {label}", lambda: (lambda v: v if isinstance(v, dict) and v.get("ready") == "complete"
                                                          and v.get("root") and v.get("label") == label else None)(
            self.script("return {href: location.href, ready: document.readyState,"
                        " label: window.__calyphon && window.__calyphon.label,"
                        " root: !!document.getElementById('root') && document.getElementById('root').childElementCount > 0}")))

    def record_events(self, names):
        """From now on the current window's page keeps every delivery of `names` in
        window.__e2eEvents, through the page's own listener table."""
        self.script("""
            const table = window.__calyphon.listeners;
            window.__e2eEvents = window.__e2eEvents || [];
            for (const name of arguments[0]) {
              if (!table.has(name)) table.set(name, new Set());
              table.get(name).add((e) => window.__e2eEvents.push({event: e.event, payload: e.payload}));
            }""", list(names))

    def events(self, name=None):
        got = self.script("return window.__e2eEvents || []")
        return [e for e in got if name is None or e["event"] == name]

    def handles(self):
        return self.get("/window/handles")

    def switch_to(self, handle):
        self.post("/window", {"handle": handle})

    def window_rect(self):
        return self.get("/window/rect")

    def find(self, css):
        found = self.post("/element", {"using": "css selector", "value": css})
        return found.get(ELEMENT) if isinstance(found, dict) else None

    def click(self, css):
        element = wait_for(f"an element {css}", lambda: self.find(css), seconds=30)
        answer = self.post(f"/element/{element}/click")
        check(answer is None, f"clicking {css} answered {answer}")

    def screenshot(self, path):
        # The driver takes the picture at the page's next presentation, and a page at rest (no
        # playback, so nothing animates) presents nothing: a short, invisible animation brings one.
        self.script("""
            const dot = document.createElement('div');
            dot.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;pointer-events:none';
            document.body.appendChild(dot);
            dot.animate([{transform: 'translateX(0)'}, {transform: 'translateX(1px)'}], {duration: 3000})
              .finished.then(() => dot.remove());""")
        shot = self.get("/screenshot")
        check(isinstance(shot, str), f"no screenshot: {shot}")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot))
        check(os.path.getsize(path) > 1000, f"the screenshot {path} is empty")

    def close(self):
        if self.id:
            try:
                self._request("DELETE", f"/session/{self.id}", timeout=60)
            except (OSError, ValueError):
                pass  # the program may have ended on its own
            self.id = None
        self.driver.terminate()
        try:
            self.driver.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.driver.kill()


def end_program(folder):
    """Ends the program a wrapper of `exit_recording_wrapper` started, if it still runs."""
    try:
        with open(os.path.join(folder, "program.pid")) as f:
            pid = int(f.read())
    except (OSError, ValueError):
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            try:
                os.kill(pid, 0)
            except ProcessLookupError:
                return
            time.sleep(0.1)


def ask(session, message_js, seconds=90):
    """Posts one bridge message from the page and returns its settled envelope: {"answer": ...}
    when the promise resolved, {"thrown": text} when it rejected."""
    # Started in one script and read back in later ones: the answer comes asynchronously.
    session.script("window.__e2e = undefined; window.webkit.messageHandlers.calyphon.postMessage(" + message_js + ")"
                   ".then(r => { window.__e2e = {answer: typeof r === 'string' ? JSON.parse(r) : r}; },"
                   " e => { window.__e2e = {thrown: String(e)}; });")
    return wait_for(f"the answer to {message_js}", lambda: session.script("return window.__e2e ?? null"), seconds)
