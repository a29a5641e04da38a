"""Quick width drags with the playlist shown, program after program in each round; see
measure-width-bursts."""
import os
import random
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from pointer import Pointer, WindowManager, geometry, xdotool  # noqa: E402
from webdriver import Session, end_program, exit_recording_wrapper, wait_for  # noqa: E402

scratch, rounds, bursts, *binaries = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), *sys.argv[4:]
LAST = (480, 750)  # 480 wide, the playlist at its least height


def settled_bursts(binary, pacing):
    """How many of `bursts` bursts a fresh start of `binary` settles at the last width."""
    # The playlist is shown from the first start on; nothing here hides it.
    session = Session(exit_recording_wrapper(scratch, binary))
    try:
        session.wait_for_page("main")
        with open(os.path.join(scratch, "program.pid")) as f:
            window = Pointer(session, int(f.read())).window
        time.sleep(2)
        ends = []
        for _ in range(bursts):
            xdotool("windowsize", window, 320, 590)
            wait_for("the window 320 wide", lambda: geometry(window)["width"] == 320 or None, 30)
            time.sleep(0.5)
            for width in range(340, 481, 20):
                xdotool("windowsize", window, width, 590)
                time.sleep(pacing.uniform(0.016, 0.040))
            time.sleep(1.5)
            g = geometry(window)
            ends.append((g["width"], g["height"]))
        return sum(end == LAST for end in ends), ends
    finally:
        session.close()
        end_program(scratch)


names = ["after"] + (["before"] if len(binaries) > 1 else [])
totals = {name: 0 for name in names}
with WindowManager():
    for r in range(rounds):
        for name, binary in zip(names, binaries):
            settled, ends = settled_bursts(binary, random.Random(r))
            totals[name] += settled
            print(f"round {r + 1} {name}: {settled}/{bursts} at {LAST[0]} x {LAST[1]}; ends {ends}", flush=True)
all_bursts = rounds * bursts
for name in names:
    print(f"{name}: {totals[name]}/{all_bursts} bursts settled at the last width ({totals[name] / all_bursts:.2f})")
