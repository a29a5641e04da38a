"""Drives the program through WebKitWebDriver and checks the bridge from the page's side."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check, wait_for  # noqa: E402

binary, screenshot = sys.argv[1], sys.argv[2]

session = Session(binary)
try:
    page = session.wait_for_page("main")
    check(page["href"] == "calyphon://app/index.html", f"main window shows {page['href']}")

    def ask(message_js):
        # Started in one script and read back in later ones: the answer comes asynchronously.
        session.script("window.__e2e = undefined; window.webkit.messageHandlers.calyphon.postMessage(" + message_js + ")"
                       ".then(r => { window.__e2e = {answer: typeof r === 'string' ? JSON.parse(r) : r}; }, e => { window.__e2e = {thrown: String(e)}; });")
        return wait_for(f"the answer to {message_js}", lambda: session.script("return window.__e2e ?? null"))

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

    not_found = session.script("return fetch('calyphon://app/no-such-file.js').then(r => r.status)")
    check(not_found == 404, f"a missing page file answered {not_found}")

    session.screenshot(screenshot)
    print(f"ok: page loaded, bridge answers, screenshot at {screenshot}")
finally:
    session.close()
