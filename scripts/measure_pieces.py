"""Which piece of the normal view makes its repaints dear: the player playing, with style rules
tried one after another (each a "tweak": hide or simplify one piece), the plain player among them
in every round, the order turned each round; per tweak the CPU of the program and its web process
and its ratio to the plain player of the same round, and the boxes the last window repainted. With
LIST=1, first the elements whose boxes meet a column of the window (COLUMN=x0,y0,x1,y1) and what
of their style makes painting dear."""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from process_tree import web_process  # noqa: E402
from webdriver import Session, end_program, exit_recording_wrapper, wait_for  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from damage_window import playing, watch  # noqa: E402

binary, scratch, track, watcher = sys.argv[1:5]
seconds, rounds = float(sys.argv[5]), int(sys.argv[6])
bare, cover = sys.argv[7:9]
# BARE=1: two bare WebKit views with the player's look (player_look.html), its parts stepping and
# held, handed 10 events a second, shown all along and measured in the same windows.
LOOK = "file://" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "player_look.html") + "?cover=" + cover
BARE = os.environ.get("BARE") == "1"
# Tweaks, each "name=css" (the name alone is the rule too), separated by "|".
TWEAKS = [("plain", "")] + [
    tuple(t.split("=", 1)) if "=" in t else (t, t) for t in os.environ.get("TWEAKS", "").split("|") if t.strip()]
# PERF=folder: a profile of the web process and the program (perf record) over each tweak's first window.
PERF = os.environ.get("PERF")
COLUMN = [float(v) for v in os.environ.get("COLUMN", "1,0,35,557").split(",")]

LIST = """
const [x0, y0, x1, y1] = arguments[0];
const out = [];
for (const e of document.querySelectorAll('body *')) {
  const r = e.getBoundingClientRect();
  if (r.width === 0 || r.height === 0 || r.right <= x0 || r.left >= x1 || r.bottom <= y0 || r.top >= y1) continue;
  const s = getComputedStyle(e);
  if (s.display === 'none' || s.visibility === 'hidden') continue;
  const dear = [];
  const keep = (name, value, plain) => { if (value && !plain.includes(value)) dear.push(`${name}: ${value}`); };
  keep('opacity', s.opacity, ['1']);
  keep('filter', s.filter, ['none']);
  keep('backdrop', s.webkitBackdropFilter || s.backdropFilter, ['none', undefined]);
  keep('mask', s.webkitMaskImage || s.maskImage, ['none']);
  keep('shadow', s.boxShadow, ['none']);
  keep('text-shadow', s.textShadow, ['none']);
  keep('transform', s.transform, ['none']);
  keep('radius', s.borderRadius, ['0px']);
  keep('overflow', s.overflow, ['visible']);
  keep('clip', s.webkitBackgroundClip || s.backgroundClip, ['border-box']);
  keep('bg', s.backgroundImage, ['none']);
  keep('blend', s.mixBlendMode, ['normal']);
  keep('position', s.position, ['static']);
  keep('z', s.zIndex, ['auto']);
  keep('will-change', s.willChange, ['auto']);
  keep('contain', s.contain, ['none']);
  const path = [];
  for (let p = e; p && p !== document.body; p = p.parentElement) path.unshift(p.tagName.toLowerCase() + (p.id ? '#' + p.id : ''));
  out.push(`${path.length} ${e.tagName.toLowerCase()}.${String(e.className.baseVal ?? e.className).split(' ').slice(0, 6).join('.')}` +
           ` [${e.getAttribute('aria-label') ?? ''}] ${Math.round(r.left)},${Math.round(r.top)} ${Math.round(r.width)}x${Math.round(r.height)}` +
           (dear.length ? '  {' + dear.join('; ') + '}' : ''));
}
return out.join('\\n');"""

ANIMATIONS = """
return document.getAnimations().map((a) => {
  const t = a.effect && a.effect.getComputedTiming ? a.effect.getComputedTiming() : {};
  const e = a.effect && a.effect.target;
  const r = e ? e.getBoundingClientRect() : null;
  return `${a.constructor.name} ${a.animationName ?? a.transitionProperty ?? a.id} ${a.playState} ` +
    `${t.duration} x${t.iterations} ${t.easing ?? ''} on ${e ? e.tagName + '.' + String(e.className.baseVal ?? e.className).slice(0, 60) : '-'}` +
    (r ? ` ${Math.round(r.left)},${Math.round(r.top)} ${Math.round(r.width)}x${Math.round(r.height)}` : '');
}).join('\\n');"""

# What reaches the page and what it changes, over five seconds: the shell's deliveries by name and
# the DOM mutations by kind and element.
TRAFFIC = """
const counts = {};
const count = (key) => { counts[key] = (counts[key] ?? 0) + 1; };
const shell = window.__calyphon;
const deliver = shell.deliver;
shell.deliver = function (name, payload) { count('event ' + name); return deliver.call(this, name, payload); };
const describe = (n) => n && n.nodeType === 1 ? n.tagName.toLowerCase() + '.' + String(n.className.baseVal ?? n.className).split(' ').slice(0, 3).join('.') : n ? n.nodeName : '-';
const observer = new MutationObserver((records) => records.forEach((r) =>
  count(`${r.type} ${r.attributeName ?? ''} on ${describe(r.type === 'characterData' ? r.target.parentElement : r.target)}`)));
observer.observe(document.body, { subtree: true, attributes: true, characterData: true, childList: true });
setTimeout(() => {
  observer.disconnect();
  shell.deliver = deliver;
  done(Object.entries(counts).sort((a, b) => b[1] - a[1]).map(([k, v]) => `${(v / 5).toFixed(1)}/s ${k}`).join('\\n'));
}, 5000);"""

STYLE = """let s = document.getElementById('tweak');
if (!s) { s = document.createElement('style'); s.id = 'tweak'; document.head.append(s); }
s.textContent = arguments[0];"""


def main():
    os.environ["WEBKIT_DISABLE_COMPOSITING_MODE"] = "1"
    openbox = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    folder = os.path.join(scratch, "run")
    os.makedirs(folder, exist_ok=True)
    session = Session(exit_recording_wrapper(folder, binary), [track])
    views = []
    try:
        program, web, window = playing(session, folder)
        procs = {"web": web, "program": program}
        looks = {}
        if BARE:
            for name, page in (("bare", LOOK), ("bare held", LOOK + "#held")):
                view = subprocess.Popen([bare, "--page", page, "--events", "10"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                views.append(view)
                looks[name] = (view.pid, wait_for("the bare view's web process", lambda: web_process(view.pid), 30))
        time.sleep(2)
        if os.environ.get("LIST") == "1":
            print(f"elements meeting the column {COLUMN}:\n" + session.script(LIST, COLUMN), flush=True)
        if os.environ.get("TRAFFIC") == "1":
            print("what reaches the page and what it changes:\n" + session.async_script(TRAFFIC), flush=True)
        if os.environ.get("ANIMATIONS") == "1":
            print("animations:\n" + session.script(ANIMATIONS), flush=True)
        cpu = {name: [] for name, _ in TWEAKS}
        beside = {name: {look: [] for look in looks} for name, _ in TWEAKS}
        web_share = {name: [] for name, _ in TWEAKS}
        ratio = {name: [] for name, _ in TWEAKS}
        damage = {}
        for r in range(rounds):
            order = TWEAKS[r % len(TWEAKS):] + TWEAKS[:r % len(TWEAKS)]
            got = {}
            for name, css in order:
                session.script(STYLE, css)
                time.sleep(1.0)
                perf = None
                if PERF and r == 0:
                    perf = subprocess.Popen(["perf", "record", "-q", "-g", "-o", os.path.join(PERF, f"{name}.data"),
                                             "-p", f"{web},{program}", "--", "sleep", str(seconds)],
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                each, damage[name] = watch(watcher, window, seconds, {
                    **procs, **{f"{look} {i}": p for look, pids in looks.items() for i, p in enumerate(pids)}})
                for look in looks:
                    beside[name][look].append(each.pop(f"{look} 0") + each.pop(f"{look} 1"))
                if perf:
                    perf.wait()
                got[name] = sum(each.values())
                web_share[name].append(each["web"])
            for name, _ in TWEAKS:
                cpu[name].append(got[name])
                ratio[name].append(got[name] / got["plain"])
            print(f"round {r + 1}: " + ", ".join(f"{n} {got[n]:.1f}" for n, _ in TWEAKS), flush=True)
        session.script(STYLE, "")
        print(f"\nprogram + web (web alone), % of one core, medians (min-max) of {rounds} windows of {seconds:g} s;"
              " ratio to the plain player of the same round")
        for name, css in TWEAKS:
            c, q = cpu[name], ratio[name]
            looked = "".join(f"  {look} {statistics.median(v):5.2f}" for look, v in beside[name].items())
            print(f"  {name:16} {statistics.median(c):6.2f} ({min(c):.1f}-{max(c):.1f}) web {statistics.median(web_share[name]):5.2f}  "
                  f"x{statistics.median(q):.2f} ({min(q):.2f}-{max(q):.2f}){looked}  {css if css != name else ''}")
            print("    " + damage[name].replace("\n", "\n    ").rstrip())
    finally:
        session.close()
        end_program(folder)
        for view in views:
            view.terminate()
            view.wait(timeout=30)
        openbox.terminate()
        openbox.wait(timeout=30)


main()
