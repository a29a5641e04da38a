"""Opens one large covered folder several times through the page's own open-files flow and
checks after each that the program is alive, every file is listed, only the rows in view are
made, and the playing track's cover loads in its img element. Prints how long each took, where
the time went in the page (page_marks), and the memory of the program and of each WebKit process,
after the opening and again after SETTLE seconds (environment, default none) for what is kept
rather than not yet collected; for the record: nothing here is timed against a limit."""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_marks  # noqa: E402
from process_tree import descendants, memory_by_process, rss_pss_kib  # noqa: E402
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, folder, count, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
settle = float(os.environ.get("SETTLE", "0"))


def rss_mib(pid):
    return rss_pss_kib(pid)[0] // 1024


def show_by_process(label, pid, idle):
    """PSS (and RSS) in MiB of each process, and how far its PSS is above idle."""
    now = memory_by_process(pid)
    parts = [f"{name} PSS {pss:.0f} (+{pss - idle.get(name, (0, 0))[1]:.0f}) RSS {rss:.0f}"
             for name, (rss, pss) in now.items()]
    print(f"  {label}: " + ", ".join(parts), flush=True)


def memory(pid):
    """RSS in MiB of the program and of WebKit's processes it started (their sum, and each)."""
    children = [rss_mib(child) for child in descendants(pid)]
    return rss_mib(pid), sum(children), children


session = Session(exit_recording_wrapper(scratch, binary))
try:
    session.post("/timeouts", {"script": 900000})
    session.wait_for_page("main")
    page_marks.install(session)
    session.record_events(["sync-settings"])
    pid = int(open(os.path.join(scratch, "program.pid")).read())
    idle = memory(pid)
    print(f"idle: program {idle[0]} MiB, WebKit processes {idle[1]} MiB {idle[2]}", flush=True)
    idle_by_process = memory_by_process(pid)
    show_by_process("idle (MiB)", pid, idle_by_process)
    for round_ in range(1, rounds + 1):
        # What the desktop sends when the folder is opened with the program; the page scans it.
        timing = page_marks.watch_open(session, folder, count)
        check(timing["rows"] is not None, f"round {round_}: the {count} entries were not listed: {timing}")
        shown = timing["rows_made"]
        check(0 < shown < 100, f"round {round_}: {shown} rows were made for {count} entries")
        # The playlist is the main window's alone: it is sent to no window, this one included.
        sent = [p for p in timing["posts"] if p["event"] == "sync-settings" and p["size"] > 100000]
        check(not sent, f"round {round_}: the playlist was sent to the other windows: {sent}")
        heard = [sorted(e["payload"]) for e in session.events("sync-settings") if "playlist" in (e["payload"] or {})]
        check(not heard, f"round {round_}: the window received a playlist back: {heard}")
        cover = wait_for(f"round {round_}: the cover shown", lambda: session.script("""
            const img = [...document.querySelectorAll('img')].find(i => i.src.startsWith('calyphon://app/cover?'));
            return img && img.complete ? {width: img.naturalWidth, src: img.src} : null"""), 120)
        check(cover["width"] > 0, f"round {round_}: the cover did not load: {cover}")
        check(not os.path.exists(os.path.join(scratch, "program.exit")), f"round {round_}: the program ended")
        program, webkit, each = memory(pid)
        print(f"round {round_}: {count} entries listed {timing['rows'] / 1000:.1f} s after the folder was opened; "
              f"cover {cover['width']} px wide; RSS program {program} MiB, WebKit processes {webkit} MiB {each}, "
              f"{program + webkit - idle[0] - idle[1]} MiB above idle", flush=True)
        print(f"  {page_marks.describe(timing)}", flush=True)
        show_by_process("opened (MiB)", pid, idle_by_process)
        if settle:
            time.sleep(settle)
            show_by_process(f"{settle:.0f} s later (MiB)", pid, idle_by_process)
    alive = session.invoke("get_playback_status")
    check("ok" in alive, f"the program stopped answering: {alive}")
    print(f"ok: {count} covered files opened {rounds} times, the program alive and the covers shown")
finally:
    session.close()
    end_program(scratch)
