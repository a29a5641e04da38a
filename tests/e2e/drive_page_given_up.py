"""Kills the main window's web process four times in a row, each right after the page came back,
so the window gives its page up; then hands a new file over by a second launch. The program runs
without WebDriver (whose session ends with the page's process) and is watched through its web
processes, its log and what the device plays: first the 440 Hz track, after the second launch
the 880 Hz one."""
import os
import signal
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


with running_program(binary, scratch):
    launch_again(binary, [low], scratch)
    wait_for("the 440 Hz track", lambda: sounding(output) and pitch() < 600 or None, 90)

    for death in range(1, 5):
        victims = wait_for("the page's web process", lambda: web_processes() or None, 60)
        for pid in victims:
            os.kill(pid, signal.SIGKILL)
        if death < 4:
            wait_for(f"a new web process after death {death}", lambda: (web_processes() - victims) or None, 60,
                     interval=0.05)
            # Well inside the quick deaths' 10 s, and past the new process's first instants: WebKit
            # ends the whole program when a web process dies before it has told its pid.
            time.sleep(1.5)
    wait_for("the window to give its page up", lambda: "giving up on it" in program_stderr(scratch) or None, 30)
    time.sleep(2)
    check(not web_processes(), "the page was loaded again by itself")
    check(sounding(output) and pitch() < 600, "the music stopped when the page was given up")
    print("the page was given up after four quick deaths; the 440 Hz track plays on")

    launch_again(binary, [high], scratch)
    wait_for("the page loaded once more", lambda: web_processes() or None, 30)
    got = wait_for("the second launch's 880 Hz track", lambda: sounding(output) and pitch() > 700 and pitch() or None,
                   60)
    print(f"a second launch brought the page back and it plays the file handed over ({got:.0f} Hz)")
    print("ok: a page given up comes back when the program is launched again, with the files of that launch")
