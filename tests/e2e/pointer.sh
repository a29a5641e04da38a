#!/usr/bin/env bash
# The main window under a real pointer (xdotool) with openbox as its window manager, then
# without one: slider drags and clicks, double-clicks, window moves, edge resizes.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the position follows the clock

ffmpeg -loglevel error -f lavfi -i "aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*440*t):s=44100:d=30" \
  -metadata title="Pointer Tone" -metadata artist="Test Ensemble" -metadata lyrics="A plain line of lyrics" \
  "$scratch/pointer.flac"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=660:duration=5" -metadata title="서울의 밤" -metadata artist="한국 앙상블" \
  "$scratch/korean.flac"
gcc -o "$scratch/grab_window" "$root/tests/e2e/grab_window.c" $(pkg-config --cflags --libs gtk+-3.0)

timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_pointer.py" "$binary" "$scratch" "$artifacts" "$scratch/grab_window" \
  "$scratch/pointer.flac" "$scratch/korean.flac"
