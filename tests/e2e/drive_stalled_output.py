"""SIGTERM while play_track waits, on the event loop, for an output device whose thread is stuck
writing into a full FIFO: the program ends, with status 0, although the command never returns."""
import os
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tones import tone_wav  # noqa: E402
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, fifo = sys.argv[1], sys.argv[2], sys.argv[3]
ENDED_WITHIN = 15  # seconds; before, the program never ended while the command waited

track = tone_wav(os.path.join(scratch, "a.wav"))
# Opened and never read: the device's writes fill the pipe and then block its thread for good.
reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
session = Session(exit_recording_wrapper(scratch, binary))
try:
    session.wait_for_page("main")
    first = session.invoke("play_track", {"path": track})
    check("ok" in first, f"the first play_track answered {first}")
    # The second one waits for the stuck device thread to let go of the first track: forever.
    # Posted a moment later, so that this script's own answer has come back before the loop is held.
    session.script("setTimeout(() => window.webkit.messageHandlers.calyphon.postMessage("
                   "{cmd: 'play_track', args: {path: arguments[0]}}), 300)",
                   track)
    time.sleep(2)
    exit_file = os.path.join(scratch, "program.exit")
    check(not os.path.exists(exit_file), "the program ended before the signal")
    with open(os.path.join(scratch, "program.pid")) as f:
        pid = int(f.read())
    sent = time.monotonic()
    os.kill(pid, signal.SIGTERM)
    status = wait_for("the program to end", lambda: open(exit_file).read().strip() if os.path.exists(exit_file) else None,
                      ENDED_WITHIN)
    check(status == "0", f"SIGTERM ended the program with {status}")
    print(f"SIGTERM while play_track waited: ended with 0 after {time.monotonic() - sent:.2f} s")
    print("ok: SIGTERM ends the program while a command holds the event loop")
finally:
    session.close()
    end_program(scratch)
    os.close(reader)
