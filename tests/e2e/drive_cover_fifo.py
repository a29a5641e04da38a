"""While the page waits for a cover link that names a FIFO, every window's page still gets its
calls answered; the link is then refused (404), and the link of a file with a cover serves it."""
import os
import sys
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch = sys.argv[1], sys.argv[2]
fifo = os.path.join(scratch, "music", "fifo.mp3")
covered = os.path.join(scratch, "music", "covered.mp3")
DEADLINE_MS = 1000


def link(path):
    return "calyphon://app/cover?v=0&path=" + urllib.parse.quote(path, safe="")


# Starts fetching `url` and keeps how it ended in window.__cover.
FETCH = """
window.__cover = null;
fetch(arguments[0]).then(async r => { window.__cover = {status: r.status, type: r.headers.get('Content-Type'),
                                                       size: (await r.arrayBuffer()).byteLength}; },
                         e => { window.__cover = {error: String(e)}; });"""

# A call from this page, raced against a deadline kept by the page itself: "answered" or "late".
ANSWERED_BY_DEADLINE = """
const late = new Promise(r => setTimeout(() => r('late'), arguments[0]));
const call = window.webkit.messageHandlers.calyphon.postMessage({cmd: 'get_playback_status', args: {}})
  .then(r => JSON.parse(r).ok ? 'answered' : 'refused: ' + r);
Promise.race([call, late]).then(done);"""

session = Session(exit_recording_wrapper(scratch, binary))
try:
    session.wait_for_page("main")
    main = session.get("/window")
    check("ok" in session.invoke("open_settings_window"), "open_settings_window failed")
    handles = wait_for("the settings window", lambda: (lambda h: h if len(h) == 2 else None)(session.handles()))
    settings = next(h for h in handles if h != main)
    session.switch_to(settings)
    session.wait_for_page("settings")
    session.switch_to(main)

    session.script(FETCH, link(fifo))
    for label, handle in (("main", main), ("settings", settings)):
        session.switch_to(handle)
        try:
            got = session.async_script(ANSWERED_BY_DEADLINE, DEADLINE_MS)
        except TimeoutError:
            got = "not even run: the program's event loop does not come back to WebDriver"
        print(f"{label}: get_playback_status while the FIFO's cover is asked for: {got}")
        check(got == "answered", f"{label}'s call was {got} while a cover link named a FIFO")
    session.switch_to(main)
    fifo_answer = wait_for("the FIFO's cover answer", lambda: session.script("return window.__cover"), 30)
    check(fifo_answer.get("status") == 404, f"the FIFO's cover link answered {fifo_answer}")

    session.script(FETCH, link(covered))
    cover = wait_for("the cover of a real file", lambda: session.script("return window.__cover"), 30)
    check(cover.get("status") == 200 and cover.get("type") == "image/png" and cover.get("size") == os.path.getsize(
        os.path.join(scratch, "cover.png")), f"the covered file's link answered {cover}")
    print(f"ok: a FIFO's cover link is refused ({fifo_answer}) without holding up any window; a real cover is served")
except SystemExit:
    with open(os.path.join(scratch, "program.stderr"), errors="replace") as f:
        print(f.read()[-3000:], file=sys.stderr)
    raise
finally:
    session.close()
    end_program(scratch)
