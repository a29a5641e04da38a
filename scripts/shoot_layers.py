"""Pictures of the artwork square at rest with each layer over it open (see shoot-layers)."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from webdriver import Session, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, out, track, label = sys.argv[1:6]
from PIL import Image  # noqa: E402

session = Session(exit_recording_wrapper(scratch, binary), [track])
try:
    session.wait_for_page("main")
    wait_for("playback", lambda: session.find("[aria-label='Pause']"), 60)
    # At rest: paused, so the cover keeps its size and nothing moves.
    session.click("[aria-label='Pause']")
    wait_for("the pause", lambda: session.find("[aria-label='Play']"), 10)

    def shoot(name):
        time.sleep(2.5)
        path = os.path.join(out, f"{label}-{name}.png")
        session.screenshot(path)
        r = session.script("const r = document.querySelector('section[aria-label=Artwork]').getBoundingClientRect();"
                           "return [r.left, r.top, r.width, r.height, window.devicePixelRatio]")
        x, y, w, h, ratio = (v * r[4] for v in r[:4]) + (r[4],) if False else (*[v * r[4] for v in r[:4]], r[4])
        Image.open(path).crop((round(x), round(y), round(x + w), round(y + h))).save(path)

    shoot("plain")
    session.click("[title^='Equalizer']")
    shoot("equaliser")
    session.click("[title^='Equalizer']")
    session.click("section[aria-label='Artwork']")
    wait_for("the lyrics overlay", lambda: session.find("[data-lyrics-open='true']"), 10)
    shoot("lyrics")
    session.click("[title^='Equalizer']")
    shoot("lyrics-equaliser")
finally:
    session.close()
    end_program(scratch)
