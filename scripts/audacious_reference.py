"""audacious as a reference player for the measures: a GTK player with its window shown, playing
through its SDL output so that the same device as ours (SDL_AUDIODRIVER) paces it."""
import os
import re
import subprocess
import time


def _choose_sdl_output(registry):
    """Enables the SDL output in audacious's plugin registry and disables every other output."""
    with open(registry) as f:
        lines = f.read().split("\n")
    kind = path = None
    for i, line in enumerate(lines):
        header = re.match(r"^(\w+) (/.*\.so)$", line)
        if header:
            kind, path = header.groups()
        elif line.startswith("enabled ") and kind == "output":
            lines[i] = f"enabled {1 if path.endswith('/sdlout.so') else 0}"
    with open(registry, "w") as f:
        f.write("\n".join(lines))


def start_audacious(track):
    """Starts audacious playing `track` with its window shown (under XDG_CONFIG_HOME); None when it
    could not be set up to play through SDL."""
    registry = os.path.join(os.environ["XDG_CONFIG_HOME"], "audacious", "plugin-registry")
    if not os.path.exists(registry):
        # The first start writes the registry of its plugins, which names the output to use,
        # written when it ends.
        first = subprocess.Popen(["audacious"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(4)
        first.terminate()
        first.wait(timeout=60)
        if not os.path.exists(registry):
            return None
        _choose_sdl_output(registry)
    return subprocess.Popen(["audacious", "-p", track], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
