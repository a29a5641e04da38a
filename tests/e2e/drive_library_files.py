"""Drives the library's file commands through the bridge of the real program."""
import json
import os
import stat
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Session, ask, check  # noqa: E402

binary, media = sys.argv[1], sys.argv[2]


def path(name):
    return os.path.join(media, name)


def call(session, cmd, args):
    return ask(session, "{cmd: %s, args: %s}" % (json.dumps(cmd), json.dumps(args)))


def error_of(answer):
    return answer.get("answer", {}).get("err")


session = Session(binary)
try:
    session.wait_for_page("main")
    track = {"path": path("pipe.mp3"), "name": "pipe"}
    refused = [
        ("read_text_file", {"path": path("pipe.txt")}, "Not a regular file"),
        ("read_text_file", {"path": "/dev/zero"}, "Not a regular file"),
        ("get_image_base64", {"path": path("pipe.png")}, "Not a regular file"),
        ("get_image_base64", {"path": "/dev/urandom"}, "Not a regular file"),
        ("load_m3u", {"path": path("pipe.m3u")}, "Not a regular file"),
        ("load_m3u", {"path": "/dev/zero"}, "Not a regular file"),
        ("get_track_metadata", {"path": path("pipe.mp3")}, "Not a regular file"),
        ("save_track_metadata", {"path": path("pipe.mp3"), "update": track}, "Not a regular file"),
        ("save_m3u", {"path": path("out.m3u"), "tracks": []}, "Not a regular file"),
        ("play_track", {"path": path("pipe.flac")}, "Not a regular file"),
        ("play_track", {"path": "/dev/zero"}, "Not a regular file"),
        ("read_text_file", {"path": path("huge.txt")}, "too large: more than 64 MiB"),
        ("load_m3u", {"path": path("huge.m3u")}, "too large: more than 64 MiB"),
        ("get_image_base64", {"path": path("huge.png")}, "too large: more than 256 MiB"),
        ("play_track", {"path": path("tone.flac") + "\0.txt"}, "a path cannot hold a NUL character"),
        ("save_m3u", {"path": path("w") + "\0.m3u", "tracks": []}, "a path cannot hold a NUL character"),
        ("save_m3u", {"path": path("list.m3u"), "tracks": [{"path": path("two\nlines.mp3"), "name": "x"}]},
         "holds a line break"),
    ]
    for cmd, args, text in refused:
        answer = call(session, cmd, args)
        check(text in (error_of(answer) or ""), f"{cmd} {args} answered {answer}, not an error with {text!r}")
    check(not os.path.exists(path("w")), "save_m3u wrote the path cut at its NUL")
    check(not os.path.exists(path("list.m3u")), "a refused save_m3u still wrote a file")

    # Saved, not blocked: a lyrics file that is a FIFO is skipped unopened and stays as it was.
    saved = call(session, "save_track_metadata", {"path": path("tone.mp3"), "update": {"path": path("tone.mp3"), "name": "t"}})
    check(saved.get("answer") == {"ok": None}, f"the save beside a FIFO lyrics file answered {saved}")
    check(stat.S_ISFIFO(os.lstat(path("tone.lrc")).st_mode), "the FIFO lyrics file was replaced")

    # Read, not blocked: a lyrics file that is a FIFO is no lyrics; a CUE entry naming a FIFO
    # has only its defaults.
    tone = call(session, "get_track_metadata", {"path": path("tone.mp3")})
    check(tone.get("answer", {}).get("ok", {}).get("duration") == 1, f"tone.mp3 read as {tone}")
    sheet = call(session, "load_m3u", {"path": path("sheet.cue")})
    check([t["name"] for t in sheet["answer"]["ok"]] == ["Track 1"], f"the sheet loaded as {sheet}")

    # Names a plain M3U line would lose come back from a saved list as the same paths.
    names = [path("#1 Hit.mp3"), path(" lead space.mp3"), path("tone.mp3")]
    saved = call(session, "save_m3u", {"path": path("round.m3u"), "tracks": [{"path": p, "name": "n"} for p in names]})
    check(saved == {"answer": {"ok": None}}, f"save_m3u answered {saved}")
    loaded = call(session, "load_m3u", {"path": path("round.m3u")})
    check([t["path"] for t in loaded["answer"]["ok"]] == names, f"the saved list loaded as {loaded}")

    alive = call(session, "no_such_command", {})
    check(alive == {"answer": {"err": "command no_such_command not found"}}, f"the program stopped answering: {alive}")
    print("ok: special and huge files refused at once, NUL paths refused, the M3U round trip keeps every path")
finally:
    session.close()
