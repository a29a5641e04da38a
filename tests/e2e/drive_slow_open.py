"""A WAV whose 4-byte data chunk is followed by a long run of zeros (FFmpeg's probe steps over each
8 of them as a chunk header), through the commands that open files, and SIGTERM meanwhile."""
import os
import signal
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch = sys.argv[1], sys.argv[2]
folder = os.path.join(scratch, "zeros")
os.makedirs(folder)
ANSWER_WITHIN = 15  # seconds; unbounded, the 128 MiB file took 29 s and the 4 GiB one minutes


def zeros_wav(name, zeros):
    path = os.path.join(folder, name)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 40) + b"WAVEfmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 16000, 2, 16))
        f.write(b"data" + struct.pack("<I", 4) + b"\0\1\0\1")
        f.truncate(f.tell() + zeros)  # a hole: no disk used
    return path


big = zeros_wav("zeros-128m.wav", 128 << 20)
huge = zeros_wav("zeros-4g.wav", 4 << 30)
session = Session(exit_recording_wrapper(scratch, binary))
try:
    session.wait_for_page("main")
    for cmd, args in (("play_track", {"path": big}), ("preload_track", {"path": huge}),
                      ("get_track_metadata", {"path": huge}), ("scan_directory", {"path": folder})):
        start = time.monotonic()
        answer = session.invoke(cmd, args)
        took = time.monotonic() - start
        print(f"{cmd}: {str(answer)[:100]} after {took:.2f} s")
        check(took < ANSWER_WITHIN, f"{cmd} took {took:.1f} s")
        check("ok" in answer or "too long" in answer.get("err", ""), f"{cmd} answered {answer}")

    # SIGTERM while the program opens the 4 GiB file: it ends with status 0.
    session.script("window.webkit.messageHandlers.calyphon.postMessage({cmd: 'get_track_metadata', args: {path: arguments[0]}})",
                   huge)
    with open(os.path.join(scratch, "program.pid")) as f:
        pid = int(f.read())
    sent = time.monotonic()
    os.kill(pid, signal.SIGTERM)
    status = wait_for("the program to end", lambda: (lambda p: open(p).read().strip() if os.path.exists(p) else None)(
        os.path.join(scratch, "program.exit")), ANSWER_WITHIN)
    check(status == "0", f"SIGTERM ended the program with {status}")
    print(f"SIGTERM: ended with 0 after {time.monotonic() - sent:.2f} s")
    print("ok: files that take long to open are answered in time, and SIGTERM ends the program")
finally:
    session.close()
    end_program(scratch)
