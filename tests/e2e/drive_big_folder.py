"""Opens one large covered folder several times through the page's own open-files flow and
checks after each that the program is alive, every file is listed, only the rows in view are
made, and the playing track's cover loads in its img element. Prints how long each took and
the program's memory, for the record (nothing here is timed against a limit)."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from process_tree import descendants, rss_pss_kib  # noqa: E402
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, folder, count, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])


def rss_mib(pid):
    return rss_pss_kib(pid)[0] // 1024


def memory(pid):
    """RSS in MiB of the program and of WebKit's processes it started."""
    return rss_mib(pid), sum(rss_mib(child) for child in descendants(pid))


def patient(probe):
    """The probe, or None while the page is too busy to answer the driver at all."""
    def attempt():
        try:
            return probe()
        except TimeoutError:
            return None
    return attempt


session = Session(exit_recording_wrapper(scratch, binary))
try:
    session.wait_for_page("main")
    pid = int(open(os.path.join(scratch, "program.pid")).read())
    idle = memory(pid)
    print(f"idle: program {idle[0]} MiB, WebKit processes {idle[1]} MiB", flush=True)
    for round_ in range(1, rounds + 1):
        started = time.monotonic()
        # What the desktop sends when the folder is opened with the program; the page scans it.
        opened = session.invoke("plugin:event|emit", {"event": "file-opened", "payload": [folder]})
        check(opened == {"ok": None}, f"round {round_}: opening the folder answered {opened}")
        shown = wait_for(f"round {round_}: {count} rows listed", patient(lambda: session.script(
            "return document.body.innerText.includes(arguments[0] + ' TRACKS') || document.body.innerText.includes(arguments[0] + ' Tracks')"
            " ? document.querySelectorAll('[data-entry-id]').length : null", str(count))), 900)
        listed = time.monotonic() - started
        check(0 < shown < 100, f"round {round_}: {shown} rows were made for {count} entries")
        cover = wait_for(f"round {round_}: the cover shown", lambda: session.script("""
            const img = [...document.querySelectorAll('img')].find(i => i.src.startsWith('calyphon://app/cover?'));
            return img && img.complete ? {width: img.naturalWidth, src: img.src} : null"""), 120)
        check(cover["width"] > 0, f"round {round_}: the cover did not load: {cover}")
        check(not os.path.exists(os.path.join(scratch, "program.exit")), f"round {round_}: the program ended")
        program, webkit = memory(pid)
        print(f"round {round_}: {count} entries listed {listed:.1f} s after the folder was opened; "
              f"cover {cover['width']} px wide; RSS program {program} MiB, WebKit processes {webkit} MiB, "
              f"{program + webkit - sum(idle)} MiB above idle", flush=True)
    alive = session.invoke("get_playback_status")
    check("ok" in alive, f"the program stopped answering: {alive}")
    print(f"ok: {count} covered files opened {rounds} times, the program alive and the covers shown")
finally:
    session.close()
    end_program(scratch)
