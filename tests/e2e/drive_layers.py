"""The layers over the artwork under a real pointer with openbox (see layers.sh)."""
import json
import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pointer import Pointer, WindowManager, open_settings_window  # noqa: E402
from steps import Steps, picture as shot  # noqa: E402
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, artifacts, grabber, track = sys.argv[1:]
ARTWORK = "section[aria-label=Artwork]"
# 25 frames a second for 1.2 s: the cover eases over 0.7 s.
FRAMES, PERIOD_MS = 30, 40
step = Steps()


def picture(name, r):
    shot(grabber, artifacts, name, r)


def largest_step(frames):
    """How much of the whole change from the first frame to the last comes in the largest step
    from one frame to the next, as a fraction; None when nothing changed."""
    first, last = frames[0], frames[-1]
    whole = sum(abs(a - b) for a, b in zip(first, last))
    if whole == 0:
        return None
    progress = [sum(abs(a - b) for a, b in zip(first, f)) / whole for f in frames]
    return max(b - a for a, b in zip(progress, progress[1:]))


wm = WindowManager()
wm.start()
session = Session(exit_recording_wrapper(scratch, binary), [track])
try:
    session.wait_for_page("main")
    with open(os.path.join(scratch, "program.pid")) as f:
        pointer = Pointer(session, int(f.read()))

    def stored():
        return json.loads(session.script("return localStorage.getItem('calyphon-storage')") or "{}").get("state", {})

    wait_for("playback", lambda: session.find("[aria-label='Pause']"), 60)

    def filmed_toggle(name, strip):
        """Presses play or pause and films `strip` while the cover eases; the largest step."""
        button = "[aria-label='Pause']" if session.find("[aria-label='Pause']") else "[aria-label='Play']"
        x, y = pointer.at(button)
        pointer.move(x, y)
        time.sleep(0.3)
        path = os.path.join(scratch, f"{name}.rgb")
        film = subprocess.Popen([grabber, *(str(int(strip[k])) for k in ("x", "y", "width", "height")), path,
                                 str(FRAMES), str(PERIOD_MS)])
        time.sleep(0.08)
        subprocess.run(["xdotool", "click", "1"], check=True, timeout=60)
        check(film.wait(timeout=60) == 0, "the frames were not grabbed")
        with open(path, "rb") as f:
            data = f.read()
        size = len(data) // FRAMES
        return largest_step([data[i * size:(i + 1) * size] for i in range(FRAMES)])

    def eases(what, strip, times=4):
        steps = []
        for i in range(times):
            steps.append(filmed_toggle(f"{what}-{i}", strip))
            time.sleep(1.2)
        print(f"{what}: largest step of each play and pause {[round(s, 2) if s else s for s in steps]}")
        return steps

    def top_strip(inset=2, rows=12):
        """The equaliser layer's strip along the artwork's top edge, clear of the panel's border."""
        r = pointer.rect(ARTWORK)
        return {"x": r["x"] + 20, "y": r["y"] + inset, "width": r["width"] - 40, "height": rows}

    @step("the equaliser's blurred backdrop eases with the cover on play and pause")
    def _():
        pointer.click(*pointer.at("[title='Playlist']"))  # the artwork alone, the window at rest
        time.sleep(1)
        bare = eases("bare cover", top_strip())
        pointer.click(*pointer.at("[title^='Equalizer']"))
        wait_for("the equaliser panel", lambda: session.find("[aria-label='Equalizer']"), 10)
        time.sleep(1)
        strip = eases("equaliser strip", top_strip())
        r = pointer.rect("[aria-label='Equalizer'] > .rounded-2xl")
        panel = eases("equaliser panel", {"x": r["x"] + 8, "y": r["y"] + 2, "width": r["width"] - 16, "height": 8})
        picture("layers-equaliser", pointer.rect(ARTWORK))
        check(all(s is not None for s in bare + strip + panel), "a play or pause changed nothing on the screen")
        # The bare cover's largest step is about a fifth of its change, a jump most of it: set side
        # by side in one run, as a busy machine paints fewer frames of each.
        typical = sorted(bare)[len(bare) // 2] + 0.2
        check(sorted(strip)[len(strip) // 2] <= typical, f"the strip around the panel jumps: {strip}, the cover {bare}")
        check(sorted(panel)[len(panel) // 2] <= typical, f"the panel's backdrop jumps: {panel}, the cover {bare}")
        pointer.click(*pointer.at("[title^='Equalizer']"))
        time.sleep(0.6)

    @step("Korean lyric lines at 50 px break between words")
    def _():
        pointer.click(*pointer.at(ARTWORK, 0.5, 0.3))
        wait_for("the lyrics overlay", lambda: session.find("[data-testid=lyrics-lines]"), 10)
        pointer.move(*pointer.at(ARTWORK, 0.5, 0.5))
        for _ in range(30):
            subprocess.run(["xdotool", "click", "4"], check=True, timeout=60)  # the wheel up: larger
        wait_for("the sung line at 50 px", lambda: session.script(
            "const p = document.querySelector('.lyric-slot-current'); return p && p.style.fontSize") == "50px" or None, 10)
        time.sleep(1)
        # The character before each line break of the sung line, read from where the glyphs lie.
        breaks = session.script("""
            const text = document.querySelector('.lyric-slot-current').firstChild, range = document.createRange();
            const before = [];
            let top = null;
            for (let i = 0; i < text.length; i++) {
              range.setStart(text, i);
              range.setEnd(text, i + 1);
              const box = range.getClientRects()[0];
              if (!box) continue;
              if (top !== null && box.top > top + 10) before.push(text.data[i - 1]);
              top = box.top;
            }
            return before;""")
        picture("layers-lyrics-korean-50px", pointer.rect(ARTWORK))
        check(len(breaks) >= 2 and all(b == " " for b in breaks), f"the line breaks after {breaks}")
        time.sleep(0.5)  # clicks closer than 400 ms to a toggle are ignored
        pointer.click(*pointer.at(ARTWORK, 0.5, 0.3))
        wait_for("the overlay closed", lambda: not session.find("[data-testid=lyrics-lines]") or None, 10)

    @step("the equaliser's bars are as tall as their columns allow, the value under the pointer")
    def _():
        subprocess.run(["xdotool", "windowsize", str(pointer.window), "470", "640"], check=True, timeout=60)
        wait_for("the window 470 px wide", lambda: pointer.geometry()["width"] == 470 or None, 10)
        time.sleep(1)
        pointer.click(*pointer.at("[title^='Equalizer']"))
        wait_for("the equaliser panel", lambda: session.find("[aria-label='Equalizer']"), 10)
        time.sleep(0.8)
        band = "[aria-label='Equalizer'] [role=group] > :nth-child(4) [data-eq-bar]"
        heights = session.script("""const bar = document.querySelector(arguments[0]);
            return [bar.getBoundingClientRect().height, bar.parentElement.getBoundingClientRect().height]""", band)
        picture("layers-equaliser-470", pointer.rect(ARTWORK))
        check(heights[0] > 128 and heights[0] >= heights[1] - 1, f"the bar is {heights[0]} px in a column {heights[1]} px tall")
        # A quarter of the bar above its centre is +10 dB, under the pointer.
        x, y = pointer.at(band)
        pointer.drag(x, y, x, y - round(heights[0] / 4), steps=8)
        wait_for("+10 dB on 125 Hz", lambda: (lambda g: g if g and abs(20 * math.log10(g[2]) - 10) < 0.35 else None)(
            stored().get("eqGains")), 10)
        pointer.click(*pointer.at("[title^='Equalizer']"))
        time.sleep(0.6)

    @step("a double-click on Compact Mode and on Exit Compact Mode switches the layout once")
    def _():
        def size():
            g = pointer.geometry()
            return g["width"], g["height"]

        lyrics = stored().get("isLyricsOpen")
        pointer.double_click(*pointer.at("[title='Compact Mode']"))
        time.sleep(1.5)
        picture("layers-compact-after-double-click", pointer.geometry())
        check(session.find("[title='Exit Compact Mode']") is not None and size()[1] == 80,
              f"not compact after the double-click: {size()}")
        pointer.double_click(*pointer.at("[title='Exit Compact Mode']"))
        time.sleep(1.5)
        picture("layers-full-after-double-click", pointer.geometry())
        check(session.find("[title='Compact Mode']") is not None and size()[1] > 80,
              f"not the full player after the double-click: {size()}")
        check(stored().get("isLyricsOpen") == lyrics,
              f"the second click switched the lyrics overlay from {lyrics} to {stored().get('isLyricsOpen')}")
    def drag_over(paths, shows):
        """Files dragged over the window's top, as the shell reports them, until `shows` shows."""
        at = {"paths": paths, "position": {"x": 100, "y": 10}}
        session.invoke("plugin:event|emit", {"event": "calyphon://drag-enter", "payload": at})
        time.sleep(0.5)  # the files' check answered
        session.invoke("plugin:event|emit", {"event": "calyphon://drag-over", "payload": at})
        wait_for(shows, lambda: session.find(shows), 10)
        time.sleep(0.6)

    def drag_away():
        session.invoke("plugin:event|emit", {"event": "calyphon://drag-leave", "payload": None})
        wait_for("the overlay gone", lambda: not session.find("[aria-label='Drop files']") or None, 10)

    unplayable = os.path.join(os.path.dirname(track), "cover.png")

    @step("the drop overlay's panels blur what lies beneath them")
    def _():
        if session.find("[aria-label='Pause']"):
            pointer.click(*pointer.at("[aria-label='Pause']"))  # the cover at rest
        time.sleep(1.2)
        def edges(r):
            """How sharp the picture in `r` is: its largest step between neighbouring pixels (a blur
            spreads a step over many pixels but keeps their sum)."""
            path = os.path.join(scratch, "under.rgb")
            subprocess.run([grabber, *(str(int(r[k])) for k in ("x", "y", "width", "height")), path],
                           check=True, timeout=60)
            with open(path, "rb") as f:
                data = f.read()
            row = int(r["width"]) * 3
            return max(abs(data[i] - data[i + 3]) for y in range(0, len(data), row) for i in range(y, y + row - 3))

        def blurred(paths, shows, name, under):
            """The step left in the part of the cover `under` picks while the overlay shows, of that
            without it."""
            drag_over(paths, shows)
            r = under()
            covered = edges(r)
            picture(name, pointer.geometry())
            drag_away()
            time.sleep(0.4)
            return covered / edges(r)

        def upper_lower_zone():
            """A band of the cover at the top of the lower zone, clear of its borders and words."""
            zone = pointer.rect("[data-zone=bottom]")
            return {"x": zone["x"] + 12, "y": zone["y"] + 6, "width": zone["width"] - 24, "height": 40}

        def upper_cover():
            """A band of the cover well above the red panel's words."""
            r = pointer.rect(ARTWORK)
            return {"x": r["x"] + 12, "y": r["y"] + r["height"] * 0.15, "width": r["width"] - 24, "height": 40}

        session.invoke("plugin:event|emit", {"event": "show-toast", "payload": {"message": "Shuffle: On", "iconType": "shuffle"}})
        time.sleep(0.8)
        picture("layers-toast", pointer.rect(ARTWORK))
        wait_for("the toast gone", lambda: not session.find("[role=status]") or None, 10)
        zone = blurred([track], "[data-zone]", "layers-drop-zones", upper_lower_zone)
        invalid = blurred([unplayable], "[role=alert]", "layers-drop-invalid", upper_cover)
        print(f"the largest step under the overlay, of that without it: inactive zone {zone:.3f}, "
              f"unsupported panel {invalid:.3f}")
        # Unblurred, the zone's fill alone leaves 0.8 of it, the red panel's 0.1.
        check(zone < 0.7, f"the inactive zone leaves {zone:.3f} of the step beneath it")
        check(invalid < 0.05, f"the red panel leaves {invalid:.3f} of the step beneath it")

    @step("the drop overlay fits the 80 px compact bar")
    def _():
        session.click("[title='Compact Mode']")
        wait_for("the compact window", lambda: pointer.geometry()["height"] == 80 or None, 10)
        time.sleep(0.5)

        def dragged(paths, shows):
            drag_over(paths, shows)
            # Each part of the overlay's panels within its panel.
            out = session.script("""return [...document.querySelectorAll('[aria-label="Drop files"] svg, [aria-label="Drop files"] h2, [aria-label="Drop files"] p')]
                .filter(e => e.getClientRects().length).map(e => {
                  const r = e.getBoundingClientRect(), p = e.closest('[data-zone], [role=alert]').getBoundingClientRect();
                  return r.top < p.top - 0.5 || r.bottom > p.bottom + 0.5 ? [e.tagName, r.top, r.bottom, p.top, p.bottom] : null;
                }).filter(Boolean)""")
            picture(f"layers-drop-compact-{'zones' if 'zone' in shows else 'invalid'}", pointer.geometry())
            drag_away()
            return out

        zones = dragged([track], "[data-zone]")
        invalid = dragged([unplayable], "[role=alert]")
        check(zones == [] and invalid == [], f"parts run over their panels: zones {zones}, unsupported {invalid}")
        session.click("[title='Exit Compact Mode']")
        wait_for("the full window", lambda: pointer.geometry()["height"] > 80 or None, 10)

    @step("every font button holds its name at the settings window's least width")
    def _():
        main = session.handles()[0]
        window = open_settings_window(session, main)
        subprocess.run(["xdotool", "windowsize", window, "400", "700"], check=True, timeout=60)  # held at its least
        wait_for("the least width", lambda: session.script("return innerWidth < 700 ? innerWidth : null"), 10)
        wait_for("the Appearance page", lambda: session.script("""
            const page = [...document.querySelectorAll('nav button')].find(b => b.textContent.includes('Appearance'));
            page?.click();
            return document.querySelector("button[title='JetBrains Mono']") ? true : null"""), 20)
        time.sleep(1)  # the faces loaded
        fonts = session.script("""return [innerWidth, ...[...document.querySelectorAll('button[aria-pressed][title]')]
            .filter(b => b.scrollWidth > b.clientWidth).map(b => [b.title, b.clientWidth, b.scrollWidth])]""")
        check(len(fonts) == 1, f"at {fonts[0]} px the names run over their buttons: {fonts[1:]}")
        session.switch_to(main)

finally:
    session.close()
    end_program(scratch)
    wm.stop()

step.finish("the layers over the artwork")
