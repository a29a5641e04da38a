"""What the program played and how to hand it files, for drivers that watch the real program
without WebDriver (whose session ends with a page's web process): the disk driver's output and a
second launch."""
import array
import contextlib
import os
import subprocess
import sys

from webdriver import end_program, exit_recording_wrapper, wait_for

FRAME = 8  # bytes of one frame the device writes: two 32-bit float channels


def last_samples(output, seconds=0.25, rate=48000):
    """The samples of the last `seconds` the device wrote to `output`."""
    size = os.path.getsize(output) // FRAME * FRAME
    want = min(size, int(rate * seconds) * FRAME)
    with open(output, "rb") as f:
        f.seek(size - want)
        return array.array("f", f.read(want))


def sounding(output):
    """The last quarter second the device wrote holds a tone."""
    return max((abs(s) for s in last_samples(output)), default=0.0) > 0.1


def launch_again(binary, args, cwd):
    """Launches the program a second time with `args`, once the first one takes launches, so the
    files reach the running program."""
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], "com.quillmoor.calyphon.instance")
    wait_for("the running program to take launches", lambda: os.path.exists(socket) or None, 60)
    env = {k: v for k, v in os.environ.items() if k != "WEBKIT_INSPECTOR_SERVER"}
    subprocess.run([binary, *args], env=env, cwd=cwd, capture_output=True, timeout=120, check=True)


def program_stderr(scratch):
    with open(os.path.join(scratch, "program.stderr"), errors="replace") as f:
        return f.read()


@contextlib.contextmanager
def running_program(binary, scratch, env=None):
    """The program, started with nothing to open and recorded as exit_recording_wrapper does; its
    standard error is shown when the block fails, and it is ended after the block."""
    program = subprocess.Popen([exit_recording_wrapper(scratch, binary)], env=env, cwd=scratch)
    try:
        yield
    except SystemExit:
        print(program_stderr(scratch)[-3000:], file=sys.stderr)
        raise
    finally:
        end_program(scratch)
        program.wait(timeout=30)
