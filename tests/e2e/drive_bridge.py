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
        # Started in one script and read back in later ones: the answer comes asynchronously, as
        # the envelope's JSON text, kept in "text" as it came.
        session.script("window.__e2e = undefined; window.webkit.messageHandlers.calyphon.postMessage(" + message_js + ")"
                       ".then(r => { window.__e2e = typeof r === 'string' ? {answer: JSON.parse(r), text: r} : {answer: r}; },"
                       " e => { window.__e2e = {thrown: String(e)}; });")
        got = wait_for(f"the answer to {message_js}", lambda: session.script("return window.__e2e ?? null"))
        got.pop("text", None)
        return got

    def ask_text(message_js):
        session.script("window.__e2e = undefined; window.webkit.messageHandlers.calyphon.postMessage(" + message_js + ")"
                       ".then(r => { window.__e2e = {text: r}; }, e => { window.__e2e = {thrown: String(e)}; });")
        return wait_for(f"the answer to {message_js}", lambda: session.script("return window.__e2e ?? null")).get("text")

    # Answers are JSON text, so the page sees the keys in the order they were written.
    version = ask_text("{cmd: 'get_app_version_info', args: {}}")
    check(version == '{"ok":{"build":"119","build_date":"2026-03-16","version":"0.9.3"}}',
          f"the version record arrived as {version!r}")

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
