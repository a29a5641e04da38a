"""Every command, called while the program can open no file handle at all, answers and leaves the
program running; with its handles back, the same commands work again."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tones import tone_wav  # noqa: E402
from webdriver import Session, ask, check, end_program, exit_recording_wrapper  # noqa: E402

binary, scratch = sys.argv[1], sys.argv[2]
reserve = int(os.environ.get("CALYPHON_FD_RESERVE", "0"))  # handles left free for the sanitizer
music = os.path.join(scratch, "music")
os.makedirs(music)

track, second = (tone_wav(os.path.join(music, name)) for name in ("a.wav", "b.wav"))
text_file = os.path.join(scratch, "notes.txt")
with open(text_file, "w") as f:
    f.write("some words\n")
playlist = os.path.join(scratch, "list.m3u")
entry = {"path": track, "name": "a", "artist": "", "album": "", "duration": 2, "cover": None, "lyrics": None}

# Each call: what the page posts. Async and deferred commands are in it as well as plain ones.
CALLS = [
    ("play_track", {"path": track}),
    ("preload_track", {"path": second}),
    ("prequeue_next_track", {"path": second}),
    ("get_track_metadata", {"path": track}),
    ("scan_tracks", {"paths": [track, second]}),
    ("scan_directory", {"path": music}),
    ("check_playable_media", {"paths": [track]}),
    ("read_text_file", {"path": text_file}),
    ("save_m3u", {"path": playlist, "tracks": [entry]}),
    ("reveal_in_file_manager", {"path": track}),
    ("plugin:opener|reveal_item_in_dir", {"path": track}),
    ("plugin:opener|open_url", {"url": "https://example.invalid/"}),
    ("open_settings_window", {}),
    ("open_tag_editor", {"path": track}),
    ("focus_window", {"label": "main"}),
    ("check_file_associations", {}),
    ("open_default_apps_settings", {}),
    ("plugin:sql|load", {"db": "sqlite:fds.db"}),
    ("plugin:sql|select", {"db": "sqlite:fds.db", "query": "SELECT 1 AS one", "values": []}),
    ("sync_system_controls", {"track": entry, "isPlaying": False}),
    ("get_playback_status", {}),
]


def call(cmd, args):
    got = ask(session, "{cmd: " + json.dumps(cmd) + ", args: " + json.dumps(args) + "}", seconds=60)
    return got


def alive(pid):
    return os.path.exists(f"/proc/{pid}") and not os.path.exists(os.path.join(scratch, "program.exit"))


session = Session(exit_recording_wrapper(scratch, binary))
try:
    session.wait_for_page("main")
    pid = open(os.path.join(scratch, "program.pid")).read().strip()
    soft, hard = (int(v) for v in open(f"/proc/{pid}/limits").read().split("Max open files")[1].split()[:2])
    failures = []
    for cmd, args in CALLS:
        # Lowered to the lowest free handle number: no new handle can be opened at all (but the
        # sanitizer's reserve, see fds.sh).
        used = {int(fd) for fd in os.listdir(f"/proc/{pid}/fd")}
        free = [n for n in range(len(used) + reserve + 1) if n not in used]
        subprocess.run(["prlimit", f"--pid={pid}", f"--nofile={free[reserve]}:{hard}"], check=True)
        try:
            answer = call(cmd, args)
        finally:
            if os.path.exists(f"/proc/{pid}"):
                subprocess.run(["prlimit", f"--pid={pid}", f"--nofile={soft}:{hard}"], check=True)
        print(f"without handles {cmd}: {str(answer)[:160]}")
        if not alive(pid):
            failures.append(f"{cmd} ended the program")
            break
    stderr = open(os.path.join(scratch, "program.stderr"), errors="replace").read()
    check(not failures, f"{failures}; the program said: {stderr[-2000:]}")
    check("runtime error" not in stderr and "-ERROR" not in stderr, f"the program reported: {stderr[-2000:]}")

    # With its handles back, the program works again.
    for cmd, args in (("get_track_metadata", {"path": track}), ("read_text_file", {"path": text_file}),
                      ("play_track", {"path": track}), ("plugin:sql|load", CALLS[-4][1]),
                      ("plugin:sql|select", CALLS[-3][1])):
        answer = call(cmd, args)
        check("ok" in answer.get("answer", {}), f"with handles again {cmd} answered {answer}")
    print("ok: without file handles every command answered and the program lived on")
finally:
    session.close()
    end_program(scratch)
