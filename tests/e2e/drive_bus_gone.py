"""Ends the session bus under the playing program: 10 s later it still plays, its media controls
said once that they are off, a new bus at the same address gets them back, and SIGTERM ends it
with status 0. WebKitWebDriver's session ends with a page's web process, which GDBus ends along
with the bus, so the program runs without it and is watched through its output and the bus."""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from played import FRAME, launch_again, program_stderr, running_program, sounding  # noqa: E402
from webdriver import check, wait_for  # noqa: E402

binary, scratch, tone = sys.argv[1:4]
socket = os.path.join(scratch, "session-bus")
address = "unix:path=" + socket
output = os.environ["SDL_DISKAUDIOFILE"]
PLAYER = "org.mpris.MediaPlayer2.calyphon"


def start_bus():
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--address={address}"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("the session bus", lambda: os.path.exists(socket) or None, 30)
    return bus


def ask_player(*call):
    got = subprocess.run(["gdbus", "call", "--address", address, *call], capture_output=True, text=True, timeout=30)
    return got.stdout


def player_on_bus():
    return True if "true" in ask_player("--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus",
                                        "--method", "org.freedesktop.DBus.NameHasOwner", PLAYER) else None


def ended():
    path = os.path.join(scratch, "program.exit")
    return open(path).read().strip() if os.path.exists(path) else None


bus = start_bus()
env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS=address)
try:
    with running_program(binary, scratch, env):
        launch_again(binary, [tone], scratch)  # the page plays what a second launch hands it
        wait_for("the tone in the output", lambda: sounding(output) or None, 90)
        wait_for("the player on the bus", player_on_bus, 30)
        with open(os.path.join(scratch, "program.pid")) as f:
            pid = int(f.read())

        played = os.path.getsize(output)
        bus.send_signal(signal.SIGTERM)
        bus.wait(timeout=30)
        if os.path.exists(socket):
            os.unlink(socket)
        time.sleep(10)
        check(ended() is None and os.path.exists(f"/proc/{pid}"), f"the program ended with {ended()}")
        seconds = (os.path.getsize(output) - played) / FRAME / 44100
        print(f"10 s after the bus ended: {seconds:.1f} s more played, the tone sounding: {sounding(output)}")
        check(seconds > 5 and sounding(output), "the music stopped")
        said = [line for line in program_stderr(scratch).splitlines() if "Media controls are off" in line]
        check(len(said) == 1, f"the program said {said}")

        bus = start_bus()
        wait_for("the player back on the new bus", player_on_bus, 30)
        shown = ask_player("--dest", PLAYER, "--object-path", "/org/mpris/MediaPlayer2", "--method",
                           "org.freedesktop.DBus.Properties.Get", "org.mpris.MediaPlayer2.Player", "PlaybackStatus")
        print(f"the media controls are back on a new bus at the same address: {shown.strip()}")
        check("Playing" in shown, f"the controls show {shown}")

        os.kill(pid, signal.SIGTERM)
        code = wait_for("the program to end", ended, 30)
        check(code == "0", f"SIGTERM ended the program with {code}")
        print("ok: the bus going away ends nothing; the controls come back; SIGTERM ends the program with 0")
finally:
    bus.terminate()
    bus.wait(timeout=30)
