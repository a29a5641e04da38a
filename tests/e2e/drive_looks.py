"""How the player looks under a real pointer and keyboard with openbox (see looks.sh)."""
import json
import math
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pointer import Pointer, Steps, WindowManager, geometry, xdotool  # noqa: E402
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, artifacts, grabber, track = sys.argv[1:]
step = Steps()


def picture(name, r):
    path = os.path.join(artifacts, f"{name}.png")
    subprocess.run([grabber, *(str(int(r[k])) for k in ("x", "y", "width", "height")), path], check=True, timeout=60)
    check(os.path.getsize(path) > 1000, f"the picture {path} is empty")


wm = WindowManager()
wm.start()
session = Session(exit_recording_wrapper(scratch, binary), [track])
try:
    session.wait_for_page("main")
    main = session.handles()[0]
    with open(os.path.join(scratch, "program.pid")) as f:
        pid = int(f.read())
    pointer = Pointer(session, pid)

    def stored():
        return json.loads(session.script("return localStorage.getItem('calyphon-storage')") or "{}").get("state", {})

    wait_for("the Korean track playing", lambda: session.script(
        "return document.body.innerText.includes('서울의 밤')") or None, 30)

    @step("Korean and Japanese track data are drawn in the bundled faces from the start")
    def _():
        wait_for("the playlist", lambda: session.script(
            "const p = document.querySelector('[aria-label=Playlist]'); return !!p && p.innerText.includes('서울의 밤')") or None, 10)
        loaded = lambda: session.script("""return [...document.fonts].filter(f => f.status === 'loaded')
            .map(f => f.family.replace(/["']/g, ''))""")
        # The Korean face draws the kana too; the Japanese rules are declared all the same.
        time.sleep(1)
        picture("looks-korean-playlist", pointer.geometry())
        declared = session.script("return [...new Set([...document.fonts].map(f => f.family.replace(/[\"']/g, '')))]")
        check(all(f"Noto Sans {s}" in declared for s in ("KR", "JP", "SC", "TC")), f"declared faces: {declared}")
        wait_for("a Korean face loaded", lambda: (lambda f: f if 'Noto Sans KR' in f else None)(loaded()), 20)
        pointer.click(*pointer.at("[title='Playlist']"))  # closed: the artwork alone from here on
        time.sleep(0.8)

    @step("a wrapped timed lyric line is cut above the title and artist")
    def _():
        pointer.click(*pointer.at("header", 0.3, 0.5))  # the window takes the keyboard
        xdotool("key", "grave")
        wait_for("the lyrics overlay", lambda: session.find("[data-testid=lyrics-lines]"), 10)
        wait_for("the long line sung", lambda: session.script(
            "return document.querySelector('[data-testid=lyrics-lines]').innerText.includes('여러 줄로')") or None, 10)
        time.sleep(0.8)
        clear = session.script("""
            const artwork = document.querySelector('section[aria-label=Artwork]');
            const title = [...artwork.querySelectorAll('h2')].find(h => h.textContent.includes('서울의 밤') && h.offsetParent);
            const box = document.querySelector('[data-testid=lyrics-lines]').getBoundingClientRect();
            const line = [...document.querySelectorAll('[data-testid=lyrics-lines] p')].map(p => p.getBoundingClientRect());
            const t = title.getBoundingClientRect();
            return {clipBottom: box.bottom, titleTop: t.top, wraps: line.length && line[0].height > 60,
                    hit: !!document.elementFromPoint(t.left + 20, t.top + t.height / 2).closest('[data-testid=lyrics-lines]')};""")
        picture("looks-lyrics-wrapped", pointer.rect("section[aria-label=Artwork]"))
        check(clear["wraps"], f"the long line does not wrap: {clear}")
        check(clear["clipBottom"] <= clear["titleTop"] and not clear["hit"], f"the lyrics reach the title: {clear}")
        xdotool("key", "grave")
        time.sleep(0.5)

    @step("the preset list is the page's own, white on #0f172a, and takes the keyboard")
    def _():
        pointer.click(*pointer.at("[title^='Equalizer']"))
        wait_for("the equaliser panel", lambda: session.find("[aria-label='Equalizer']"), 10)
        time.sleep(0.5)
        # A band's bar is its travel: 32 px above its centre is +10 dB, under the pointer.
        x, y = pointer.at("[aria-label='Equalizer'] [role=group] > :nth-child(4) [data-eq-bar]")
        pointer.drag(x, y, x, y - 32, steps=8)
        wait_for("+10 dB on 125 Hz", lambda: (lambda g: g if g and abs(20 * math.log10(g[2]) - 10) < 0.35 else None)(
            stored().get("eqGains")), 10)
        pointer.click(*pointer.at("[aria-label='Equalizer'] [role=combobox]"))
        wait_for("the preset list", lambda: session.find("[role=listbox]"), 10)
        time.sleep(0.4)
        look = session.script("""const list = document.querySelector('[role=listbox]');
            return {bg: getComputedStyle(list).backgroundColor,
                    colours: [...list.querySelectorAll('[role=option]')].map(o => getComputedStyle(o).color)}""")
        picture("looks-eq-presets", pointer.rect("section[aria-label=Artwork]"))
        check(look["bg"] == "rgb(15, 23, 42)", f"the list is drawn on {look['bg']}")
        check(all(c == "rgb(255, 255, 255)" or c.startswith("rgb(56, 189, 248)") for c in look["colours"]),
              f"option colours {look['colours']}")
        xdotool("key", "Home", "Down", "Down", "Return")
        wait_for("Treble Boost chosen", lambda: stored().get("activeEqPreset") == "Treble Boost" or None, 10)
        pointer.click(*pointer.at("[title^='Equalizer']"))
        time.sleep(0.5)

    session.invoke("open_settings_window")
    settings = wait_for("the settings window", lambda: next((h for h in session.handles() if h != main), None), 30)
    session.switch_to(settings)
    session.wait_for_page("settings")
    named = wait_for("a window named Calyphon Settings", lambda: (lambda ids: ids[0] if ids else None)(
        subprocess.run(["xdotool", "search", "--name", "^Calyphon Settings$"], capture_output=True, text=True,
                       timeout=30).stdout.split()), 20)
    spointer = Pointer.__new__(Pointer)
    spointer.session, spointer.window = session, named

    @step("the settings window is named and has one title bar, which moves it")
    def _():
        time.sleep(1)
        extents = subprocess.run(["xprop", "-id", str(named), "_NET_FRAME_EXTENTS"], capture_output=True, text=True,
                                 timeout=30).stdout
        g = spointer.geometry()
        picture("looks-settings-window", {"x": g["x"], "y": g["y"], "width": g["width"], "height": 120})
        picture("looks-settings-window-whole", g)
        check("= 0, 0, 0, 0" in extents or "not found" in extents, f"the window manager framed it: {extents}")
        x, y = spointer.at("header", 0.4, 0.5)
        spointer.drag(x, y, x + 60, y + 40)
        moved = wait_for("the window moved", lambda: (lambda n: n if (n["x"], n["y"]) != (g["x"], g["y"]) else None)(
            spointer.geometry()), 10)
        check(abs(moved["x"] - g["x"] - 60) <= 2 and abs(moved["y"] - g["y"] - 40) <= 2, f"moved from {g} to {moved}")

    @step("Super is a modifier in the shortcut recorder")
    def _():
        spointer.click(*spointer.at("nav li:nth-child(3) button"))
        wait_for("the Shortcuts page", lambda: session.script(
            "return document.querySelector('h1').textContent === 'Shortcuts'") or None, 10)
        combo = "[role=group][aria-label='Toggle Repeat Mode'] [title='Click to rebind']"
        session.script("document.querySelector(arguments[0]).scrollIntoView({block: 'center'})", combo)
        time.sleep(0.5)
        spointer.click(*spointer.at(combo))
        wait_for("recording", lambda: session.script(
            "return document.body.innerText.includes('RECORDING...')") or None, 10)
        xdotool("key", "super")
        time.sleep(0.5)
        check(session.script("return document.body.innerText.includes('RECORDING...')"), "Super alone ended the recording")
        xdotool("keydown", "super")
        xdotool("key", "r")
        xdotool("keyup", "super")
        wait_for("Super+R stored", lambda: json.loads(session.script(
            "return localStorage.getItem('calyphon-storage')")).get("state", {}).get("customShortcuts", {})
                 .get("toggle_repeat") == "Super+R" or None, 10)
        time.sleep(0.4)
        g = spointer.geometry()
        picture("looks-shortcut-super", g)
        repeat = json.loads(session.script("return localStorage.getItem('calyphon-storage')"))["state"]["repeatMode"]
        xdotool("key", "super")
        time.sleep(0.8)
        now = json.loads(session.script("return localStorage.getItem('calyphon-storage')"))["state"]["repeatMode"]
        check(now == repeat, f"a lone Super switched repeat from {repeat} to {now}")
finally:
    session.close()
    end_program(scratch)
    wm.stop()

step.finish("the player's looks")
