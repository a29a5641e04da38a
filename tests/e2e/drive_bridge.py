"""Drives the program through WebKitWebDriver and checks the bridge from the page's side."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, ask as ask_page, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, screenshot, scratch = sys.argv[1], sys.argv[2], sys.argv[3]

session = Session(exit_recording_wrapper(scratch, binary))
try:
    page = session.wait_for_page("main")
    check(page["href"] == "calyphon://app/index.html", f"main window shows {page['href']}")

    def ask(message_js):
        return ask_page(session, message_js)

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

    def ask_timed(build_js):
        """Posts the message `build_js` builds in the page; answers the envelope and how many
        milliseconds the answer took from the post."""
        session.script("window.__e2e = undefined; const message = " + build_js + "; const start = performance.now();"
                       "window.webkit.messageHandlers.calyphon.postMessage(message).then("
                       "r => { window.__e2e = {answer: typeof r === 'string' ? JSON.parse(r) : r, ms: performance.now() - start}; },"
                       "e => { window.__e2e = {answer: {thrown: String(e)}, ms: performance.now() - start}; });")
        got = wait_for(f"the answer to {build_js[:60]}", lambda: session.script("return window.__e2e ?? null"))
        return got["answer"], got["ms"]

    # Messages larger than any the page sends are refused with a text that says why; what each
    # took is printed, to compare with a run of the program before the bounds.
    ten_mb = "'a'.repeat(10 * 1024 * 1024)"
    hostile = [
        ("100,000 keys in one object",
         "{cmd: 'scan_tracks', args: Object.fromEntries(Array.from({length: 100000}, (_, i) => ['k' + i, i]))}",
         "more than 10000 keys"),
        ("a 10 MB path", "{cmd: 'play_track', args: {path: '/' + " + ten_mb + "}}", "a path or label may hold"),
        ("a 10 MB menu label", "{cmd: 'show_track_context_menu', args: {index: 0, name: " + ten_mb + "}}",
         "a path or label may hold"),
        ("a 10 MB window label", "{cmd: 'focus_window', args: {label: " + ten_mb + "}}", "a path or label may hold"),
        ("a 70 MB message", "{cmd: 'scan_tracks', args: {paths: ['a'.repeat(70 * 1024 * 1024)]}}", "64 MiB"),
    ]
    for what, build, refusal in hostile:
        answer, ms = ask_timed(build)
        check(refusal in answer.get("err", ""), f"{what} answered {str(answer)[:300]}")
        print(f"refused {what} in {ms:.0f} ms")

    # The largest message the page sends: its playlist, saved whole.
    playlist = os.path.join(scratch, "all.m3u")
    answer, ms = ask_timed("{cmd: 'save_m3u', args: {path: " + json.dumps(playlist) + ", tracks: Array.from("
                           "{length: 20000}, (_, i) => ({path: '/home/user/Music/Album/' + i + ' - Title.flac',"
                           " name: 'Title ' + i, artist: 'Artist', album: 'Album', duration: 215, cover: null,"
                           " lyrics: null}))}}")
    check(answer == {"ok": None}, f"saving a 20,000-entry playlist answered {str(answer)[:300]}")
    with open(playlist, encoding="utf-8") as f:
        entries = [line for line in f if line.endswith("Title.flac\n")]
    check(len(entries) == 20000, f"the saved playlist holds {len(entries)} entries")
    print(f"saved a 20,000-entry playlist in {ms:.0f} ms")

    # With no file handle to spare, a new window is refused instead of ending the program inside
    # WebKit; once handles are free again it opens.
    pid = open(os.path.join(scratch, "program.pid")).read().strip()
    highest = max(int(fd) for fd in os.listdir(f"/proc/{pid}/fd"))
    soft, hard = (int(v) for v in open(f"/proc/{pid}/limits").read().split("Max open files")[1].split()[:2])
    subprocess.run(["prlimit", f"--pid={pid}", f"--nofile={highest + 9}:{hard}"], check=True)
    try:
        exhausted = ask("{cmd: 'open_settings_window', args: {}}")
    finally:
        subprocess.run(["prlimit", f"--pid={pid}", f"--nofile={soft}:{hard}"], check=True)
    check(exhausted.get("answer", {}).get("err") == "Too many open files",
          f"open_settings_window without file handles answered {exhausted}")
    opened = ask("{cmd: 'open_settings_window', args: {}}")
    check(opened.get("answer") == {"ok": None}, f"open_settings_window answered {opened}")
    wait_for("the settings window", lambda: True if len(session.handles()) == 2 else None)

    # Still alive and answering after the bad input.
    again = ask("{cmd: 'no_such_command', args: {}}")
    check(again == unknown, f"the bridge stopped answering: {again}")

    not_found = session.script("return fetch('calyphon://app/no-such-file.js').then(r => r.status)")
    check(not_found == 404, f"a missing page file answered {not_found}")

    session.screenshot(screenshot)
    print(f"ok: page loaded, bridge answers, screenshot at {screenshot}")
finally:
    session.close()
    end_program(scratch)
