"""Kills the main window's web process four times in a row, each right after the page came back,
so the window gives its page up; then hands a new file over by a second launch. The program runs
without WebDriver (whose session ends with the page's process) and is watched through its web
processes, its log and what the device plays: first the 440 Hz track, after the second launch
the 880 Hz one."""
import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from played import last_samples, launch_again, program_stderr, running_program, sounding  # noqa: E402
from process_tree import web_processes as program_web_processes  # noqa: E402
from webdriver import check, wait_for  # noqa: E402

binary, scratch = sys.argv[1:3]
output = os.environ["SDL_DISKAUDIOFILE"]
low, high = (os.path.join(scratch, "tones", f"{hz}.flac") for hz in (440, 880))


def web_processes():
    with open(os.path.join(scratch, "program.pid")) as f:
        return program_web_processes(int(f.read()))


def pitch():
    """The frequency the device plays now, from the sign changes of its left channel."""
    left = last_samples(output, seconds=0.5)[::2]
    changes = sum(1 for a, b in zip(left, left[1:]) if (a < 0) != (b < 0))
    return changes / 2 / 0.5


def kill_page():
    victims = wait_for("the page's web process", lambda: web_processes() or None, 60)
    for pid in victims:
        os.kill(pid, signal.SIGKILL)
    return victims


def given_up(times):
    return program_stderr(scratch).count("giving up on it") == times or None


# A window manager gives the message its focus, as on a desktop.
window_manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
with running_program(binary, scratch):
    launch_again(binary, [low], scratch)
    wait_for("the 440 Hz track", lambda: sounding(output) and pitch() < 600 or None, 90)

    for death in range(1, 5):
        victims = kill_page()
        if death < 4:
            wait_for(f"a new web process after death {death}", lambda: (web_processes() - victims) or None, 60,
                     interval=0.05)
            # Well inside the quick deaths' 10 s, and past the new process's first instants: WebKit
            # ends the whole program when a web process dies before it has told its pid.
            time.sleep(1.5)
    wait_for("the window to give its page up", lambda: given_up(1), 30)
    time.sleep(2)
    check(not web_processes(), "the page was loaded again by itself")
    check(sounding(output) and pitch() < 600, "the music stopped when the page was given up")
    print("the page was given up after four quick deaths; the 440 Hz track plays on")

    launch_again(binary, [high], scratch)
    wait_for("the page loaded once more", lambda: web_processes() or None, 30)
    wait_for("the second launch's 880 Hz track", lambda: sounding(output) and pitch() > 700 or None, 60)
    time.sleep(0.6)  # past the change of track in the measured half second
    print(f"a second launch brought the page back and it plays the file handed over ({pitch():.0f} Hz)")

    # Brought back by the user, the page has one load: dying at once again gives it up at once,
    # and the message's default answer, Reload Window, brings it back once more.
    time.sleep(1.5)
    kill_page()
    wait_for("the page given up again", lambda: given_up(2), 30)
    time.sleep(1)
    check(not web_processes(), "the page was loaded again by itself")
    subprocess.run(["xdotool", "key", "Return"], check=True, timeout=30)
    wait_for("the page reloaded from the message", lambda: web_processes() or None, 30)
    check(sounding(output) and pitch() > 700, "the 880 Hz track stopped")
    print("given up again at once, the page came back with the message's Reload Window")
    print("ok: a page given up comes back by a second launch, with that launch's files, and by its message")
window_manager.terminate()
