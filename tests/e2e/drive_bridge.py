"""Drives the program through WebKitWebDriver and checks the bridge from the page's side."""
import base64
import json
import os
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request

binary, screenshot = sys.argv[1], sys.argv[2]


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


port = free_port()
base = f"http://127.0.0.1:{port}"
driver = subprocess.Popen(["WebKitWebDriver", f"--port={port}"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def request(method, path, body=None, timeout=120):
    data = json.dumps(body).encode() if body is not None else None
    req = urllib.request.Request(base + path, data=data, method=method, headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(req, timeout=timeout) as resp:
            return json.load(resp)["value"]
    except urllib.error.HTTPError as e:
        return json.load(e)["value"]


def wait_for(what, probe, seconds=90):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = probe()
        if value is not None:
            return value
        time.sleep(0.25)
    raise SystemExit(f"FAIL: gave up waiting for {what}")


def check(condition, message):
    if not condition:
        raise SystemExit(f"FAIL: {message}")


session = None
try:
    def driver_up():
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1):
                return True
        except OSError:
            return None
    wait_for("the WebDriver service", driver_up)

    caps = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {"binary": binary, "args": ["--automation"]}}}}
    created = request("POST", "/session", caps, timeout=180)
    check("sessionId" in created, f"no session: {created}")
    session = created["sessionId"]

    def script(source):
        return request("POST", f"/session/{session}/execute/sync", {"script": source, "args": []})

    page = wait_for("the page", lambda: (lambda v: v if isinstance(v, dict) and v.get("ready") == "complete" and v.get("root") else None)(
        script("return {href: location.href, ready: document.readyState, label: window.__calyphon && window.__calyphon.label,"
               " root: !!document.getElementById('root') && document.getElementById('root').childElementCount > 0}")))
    check(page["href"] == "calyphon://app/index.html", f"main window shows {page['href']}")
    check(page["label"] == "main", f"the page was told label {page['label']}")

    def ask(message_js):
        # Started in one script and read back in later ones: the answer comes asynchronously.
        script("window.__e2e = undefined; window.webkit.messageHandlers.calyphon.postMessage(" + message_js + ")"
               ".then(r => { window.__e2e = {answer: r}; }, e => { window.__e2e = {thrown: String(e)}; });")
        return wait_for(f"the answer to {message_js}", lambda: script("return window.__e2e ?? null"))

    unknown = ask("{cmd: 'no_such_command', args: {}}")
    check(unknown == {"answer": {"err": "command no_such_command not found"}}, f"unknown command answered {unknown}")

    for bad in ["'just text'", "{args: {}}", "{cmd: 'x', args: (() => { let a = {}; for (let i = 0; i < 5000; i++) a = {a}; return a; })()}"]:
        refused = ask(bad)
        check("err" in refused.get("answer", {}), f"{bad} was not refused: {refused}")

    missing = ask("{cmd: 'plugin:fs|write_file', args: {}}")
    check("not allowed" in missing.get("answer", {}).get("err", ""), f"an ungranted key answered {missing}")

    # Still alive and answering after the bad input.
    again = ask("{cmd: 'no_such_command', args: {}}")
    check(again == unknown, f"the bridge stopped answering: {again}")

    not_found = script("return fetch('calyphon://app/no-such-file.js').then(r => r.status)")
    check(not_found == 404, f"a missing page file answered {not_found}")

    shot = request("GET", f"/session/{session}/screenshot")
    with open(screenshot, "wb") as f:
        f.write(base64.b64decode(shot))
    check(os.path.getsize(screenshot) > 1000, "the screenshot is empty")
    print(f"ok: page loaded, bridge answers, screenshot at {screenshot}")
finally:
    if session:
        request("DELETE", f"/session/{session}", timeout=60)
    driver.terminate()
    try:
        driver.wait(timeout=30)
    except subprocess.TimeoutExpired:
        driver.kill()
