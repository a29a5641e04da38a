"""Alerts of the page ended in every way a test can reach; the program answers after each."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch = sys.argv[1], sys.argv[2]


def alive():
    try:
        with open(os.path.join(scratch, "program.exit")) as f:
            return f"ended with {f.read().strip()}"
    except OSError:
        return None


session = Session(exit_recording_wrapper(scratch, binary))
try:
    session.wait_for_page("main")
    for how in ("accept", "dismiss", "page goes away"):
        session.script("setTimeout(() => alert('Failed to save tags: test'), 0)")
        wait_for("the alert", lambda: (lambda t: t if isinstance(t, str) else None)(session.get("/alert/text")), 30)
        if how == "page goes away":
            session.post("/refresh")
        else:
            session.post(f"/alert/{how}")
        time.sleep(1)  # whatever the program does with the ended alert, it has done it by now
        check(alive() is None, f"after the alert ended ({how}) the program {alive()}: {open(os.path.join(scratch, 'program.stderr')).read()[-2000:]}")
        session.wait_for_page("main")
        answer = session.invoke("get_playback_status")
        check("ok" in answer, f"after the alert ended ({how}) get_playback_status answered {answer}")
        print(f"alert ended ({how}): the program answers")
    print("ok: an alert ended by any means leaves the program running")
finally:
    session.close()
    end_program(scratch)
