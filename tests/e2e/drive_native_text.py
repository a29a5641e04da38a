"""Korean, Japanese and Chinese in the toolkit's own widgets on a system without CJK fonts (see
native_text.sh): the track menu's header item draws glyphs, not boxes, and the file dialog lists
CJK folder names. A box is what the toolkit draws for a character no font has: a closed frame
about as tall as the text. A track named in private-use characters, which no font has, shows that
the frames are found."""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pointer import Pointer, WindowManager, geometry, xdotool  # noqa: E402
from steps import Steps  # noqa: E402
from webdriver import Session, check, end_program, exit_recording_wrapper, wait_for  # noqa: E402

binary, scratch, artifacts, grabber, korean, unknown, folder = sys.argv[1:]
HEADER = (300, 34)  # the header item's box from the menu's corner, which is at the pointer
step = Steps()


def grab(x, y, width, height, name):
    """The screen's pixels there, as rows of (r, g, b); saved as `name`.png too."""
    box = [str(v) for v in (x, y, width, height)]
    subprocess.run([grabber, *box, os.path.join(artifacts, f"{name}.png")], check=True, timeout=60)
    raw = os.path.join(scratch, "grab.rgb")
    subprocess.run([grabber, *box, raw], check=True, timeout=60)
    with open(raw, "rb") as f:
        data = f.read()
    return [[tuple(data[(r * width + c) * 3:(r * width + c) * 3 + 3]) for c in range(width)] for r in range(height)]


def boxes(rows):
    """The closed frames 9 to 24 px high, no wider than high, among the pixels darker than the
    background (the commonest colour): what the toolkit draws for a character it has no glyph for.
    A glyph's own closed parts (ㅁ, 口) are smaller, and its round ones are not frames."""
    counts = {}
    for row in rows:
        for p in row:
            counts[p] = counts.get(p, 0) + 1
    background = max(counts, key=counts.get)
    level = sum(background)
    ink = [[sum(p) < level - 120 for p in row] for row in rows]
    height, width = len(ink), len(ink[0])
    seen = [[False] * width for _ in range(height)]
    found = []
    for r in range(height):
        for c in range(width):
            if not ink[r][c] or seen[r][c]:
                continue
            stack, cells = [(r, c)], []
            seen[r][c] = True
            while stack:
                y, x = stack.pop()
                cells.append((y, x))
                for dy, dx in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    ny, nx = y + dy, x + dx
                    if 0 <= ny < height and 0 <= nx < width and ink[ny][nx] and not seen[ny][nx]:
                        seen[ny][nx] = True
                        stack.append((ny, nx))
            top, bottom = min(y for y, _ in cells), max(y for y, _ in cells)
            left, right = min(x for _, x in cells), max(x for _, x in cells)
            h, w = bottom - top + 1, right - left + 1
            if not (9 <= h <= 24 and 5 <= w <= h):
                continue
            edge = [(top, x) for x in range(left, right + 1)] + [(bottom, x) for x in range(left, right + 1)] + \
                   [(y, left) for y in range(top, bottom + 1)] + [(y, right) for y in range(top, bottom + 1)]
            if sum(ink[y][x] for y, x in edge) >= 0.9 * len(edge):
                found.append((left, top, w, h))
    return found


wm = WindowManager()
wm.start()
session = Session(exit_recording_wrapper(scratch, binary), [korean, unknown])
try:
    session.wait_for_page("main")
    with open(os.path.join(scratch, "program.pid")) as f:
        pointer = Pointer(session, int(f.read()))
    rows = "[aria-label=Playlist] [data-entry-id]"
    wait_for("the two playlist rows", lambda: session.script(
        "return document.querySelectorAll(arguments[0]).length === 2 || null", rows), 30)
    time.sleep(1)

    def header_of(text, name):
        """The track menu of the playlist row showing `text`, its header item as the display shows it."""
        box = session.script("""const row = [...document.querySelectorAll(arguments[0])].find(r => r.innerText.includes(arguments[1]));
            const b = row.getBoundingClientRect(); return {x: b.left + b.width / 2, y: b.top + b.height / 2};""", rows, text)
        g = pointer.geometry()
        x, y = int(g["x"] + box["x"]), int(g["y"] + box["y"])
        pointer.move(x, y)
        time.sleep(0.2)
        xdotool("click", 3)
        time.sleep(1.2)
        pixels = grab(x, y, *HEADER, name)
        xdotool("key", "Escape")
        time.sleep(0.5)
        return pixels

    @step("the track menu's header draws a Korean title in glyphs")
    def _():
        control = boxes(header_of("\ue000", "native-text-menu-unknown"))
        check(len(control) >= 3, f"the private-use title shows {len(control)} boxes: the boxes are not found")
        found = boxes(header_of("서울의 밤", "native-text-menu-korean"))
        check(not found, f"the Korean title shows boxes at {found}")

    @step("the file dialog lists CJK folder names")
    def _():
        session.script("window.webkit.messageHandlers.calyphon.postMessage({cmd: 'plugin:dialog|open',"
                       " args: {title: 'Native Text Folder', defaultPath: arguments[0], directory: true}})", folder + "/")
        dialog = wait_for("the file dialog", lambda: (lambda ids: ids[-1] if ids else None)(
            subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Native Text Folder$"], capture_output=True,
                           text=True, timeout=30).stdout.split()), 30)
        time.sleep(1.5)
        g = geometry(dialog)
        listed = boxes(grab(g["x"], g["y"], g["width"], g["height"], "native-text-file-dialog"))
        xdotool("key", "Escape")
        check(not listed, f"the dialog shows boxes at {listed}")
finally:
    session.close()
    end_program(scratch)
    wm.stop()

step.finish("CJK in the toolkit's own widgets")
