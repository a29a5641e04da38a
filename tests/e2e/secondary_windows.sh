#!/usr/bin/env bash
# The settings and tag editor windows under a real pointer (xdotool) with openbox: an instant
# click on their title strip, and their window buttons after a minimise and a restore. The
# pictures go to build/e2e.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=5" -metadata title="Window Tone" "$scratch/tone.flac"
gcc -o "$scratch/grab_window" "$root/tests/e2e/grab_window.c" $(pkg-config --cflags --libs gtk+-3.0)

timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_secondary_windows.py" "$binary" "$scratch" "$artifacts" "$scratch/grab_window" \
  "$scratch/tone.flac"
