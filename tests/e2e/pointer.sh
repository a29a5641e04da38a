#!/usr/bin/env bash
# The main window under a real pointer (xdotool) with openbox as its window manager, then
# without one: slider drags and clicks, double-clicks, window moves, edge resizes.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the position follows the clock

ffmpeg -loglevel error -f lavfi -i "aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*440*t):s=44100:d=30" \
  -metadata title="Pointer Tone" -metadata artist="Test Ensemble" -metadata lyrics="A plain line of lyrics" \
  "$scratch/pointer.flac"

timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_pointer.py" "$binary" "$scratch" "$scratch/pointer.flac"
