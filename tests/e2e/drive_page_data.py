"""The user's data through the real program's pages, read back from the record every window shares
in local storage: a damaged record at page start costs only its bad field and is written back
sound; a tag save of a CUE sheet's file keeps its entries' times; the settings window, open while
the main window's playlist is resized, does not write back its older playlist height."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import ELEMENT, Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch = sys.argv[1], sys.argv[2]
flac, cue = os.path.join(scratch, "album", "album.flac"), os.path.join(scratch, "album", "album.cue")


def ok(answer, what):
    check(isinstance(answer, dict) and "ok" in answer, f"{what} answered {answer}")
    return answer["ok"]


session = Session(exit_recording_wrapper(scratch, binary))
try:
    session.wait_for_page("main")
    main = session.get("/window")

    def stored():
        text = session.script("return localStorage.getItem('calyphon-storage')")
        return json.loads(text)["state"] if text else None

    def shows(text):
        return session.script("return document.body.innerText.includes(arguments[0])", text) or None

    # A damaged record in local storage when the page starts: the window works, keeps the sound
    # fields and writes the record back without the damage.
    session.script("localStorage.setItem('calyphon-storage', arguments[0]); location.reload();",
                   json.dumps({"state": {"playlist": None, "volume": 0.2, "repeatMode": "all"}, "version": 0}))
    wait_for("the record written back", lambda: (lambda s: s if s and s.get("playlist") == [] else None)(stored()), 60)
    session.wait_for_page("main")
    wait_for("the empty player", lambda: shows("No Track Selected"), 30)
    state = stored()
    check((state["volume"], state["repeatMode"]) == (0.2, "all"), f"the sound fields became {state['volume']}, {state['repeatMode']}")
    volume = session.script("const s = document.querySelector('input[aria-label=Volume]'); return s && Number(s.value)")
    check(abs(volume - 0.2) < 1e-6, f"the volume slider shows {volume}")

    # A CUE sheet opened by a second launch: two entries of one file, each with its own times.
    env = {k: v for k, v in os.environ.items() if k != "WEBKIT_INSPECTOR_SERVER"}
    second = subprocess.run([binary, cue], env=env, cwd=scratch, capture_output=True, text=True, timeout=120)
    check(second.returncode == 0, f"the second launch exited {second.returncode}: {second.stderr}")
    times = lambda s: [(e["name"], e["startTime"], e.get("endTime"), e["path"]) for e in s["playlist"]]  # noqa: E731
    wait_for("the CUE entries", lambda: (lambda s: s if s and len(s["playlist"]) == 2 else None)(stored()), 60)
    before = times(stored())
    check([(n, t) for n, t, _, _ in before] == [("First", 0), ("Second", 8)], f"the CUE sheet loaded as {before}")

    # The file retagged in the real tag editor: both entries take the new title and keep their times.
    ok(session.invoke("open_tag_editor", {"path": flac}), "open_tag_editor")
    editor = wait_for("the tag editor window", lambda: (lambda h: [x for x in h if x != main] or None)(session.handles()))[0]
    session.switch_to(editor)
    session.wait_for_page("tag_editor")
    wait_for("the loaded title", lambda: session.script(
        "const i = document.querySelector('input[type=text]'); return i && i.value === 'Album Tone' || null"), 30)
    title = session.find("input[type=text]")
    session.post(f"/element/{title}/clear")
    session.post(f"/element/{title}/value", {"text": "Retitled"})
    save = wait_for("the save button", lambda: (lambda f: f.get(ELEMENT) if isinstance(f, dict) else None)(
        session.post("/element", {"using": "xpath", "value": "//button[contains(., 'Save Changes')]"})), 30)
    check(session.post(f"/element/{save}/click") is None, "clicking Save Changes failed")
    session.switch_to(main)
    after = wait_for("the retagged entries", lambda: (lambda s: times(s) if s and all(
        e["name"] == "Retitled" for e in s["playlist"]) else None)(stored()), 60)
    check([(t, end, p) for _, t, end, p in after] == [(t, end, p) for _, t, end, p in before],
          f"the retag turned {before} into {after}")
    check(len(after) == 2, f"the playlist holds {after}")

    # The settings window open while the main window's playlist is resized: the settings window
    # applies the next change too and saves, but the stored height stays the main window's.
    ok(session.invoke("open_settings_window"), "open_settings_window")
    settings = wait_for("the settings window", lambda: (lambda h: [x for x in h if x not in (main, editor)] or None)(
        session.handles()))[0]
    session.switch_to(settings)
    session.wait_for_page("settings")
    session.switch_to(main)
    old_height = stored()["playlistHeight"]
    rect = session.window_rect()
    session.post("/window/rect", {"width": rect["width"], "height": rect["height"] + 100})
    new_height = wait_for("a new stored playlist height", lambda: (lambda h: h if h != old_height else None)(
        stored()["playlistHeight"]), 30)
    for page, theme in ((main, "snow"), (settings, "dark")):
        session.switch_to(page)
        ok(session.invoke("plugin:event|emit", {"event": "sync-settings", "payload": {"theme": theme}}), "the theme change")
        for window in (main, settings):
            session.switch_to(window)
            wait_for(f"theme {theme}", lambda: session.script(
                "return document.documentElement.dataset.theme === arguments[0] || null", theme), 30)
        session.switch_to(main)
        check(stored()["activeTheme"] == theme, f"the record holds the theme {stored()['activeTheme']}")
        check(stored()["playlistHeight"] == new_height,
              f"after a change in both windows the stored height is {stored()['playlistHeight']}, not {new_height}")
    print(f"ok: damaged record, CUE retag, playlist height {old_height} -> {new_height} with settings open")
finally:
    session.close()
    end_program(scratch)
