#!/usr/bin/env bash
# A window's web process killed from outside, as the out-of-memory killer or a crash in WebKit
# would end it: the main window's page comes back with the same track still playing, and so does
# the settings window's.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the track keeps playing for the whole test

mkdir -p "$scratch/tones"
ffmpeg -loglevel error -f lavfi -i "aevalsrc=0.5*sin(2*PI*440*t):s=44100:d=120" \
  -metadata title="Revival Tone" "$scratch/tones/revival.flac"
gcc -o "$scratch/grab_window" "$root/tests/e2e/grab_window.c" $(pkg-config --cflags --libs gtk+-3.0)

timeout 300 xvfb-run -a -s "-screen 0 2200x1200x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_page_revival.py" "$binary" "$scratch" "$scratch/tones/revival.flac" "$scratch/grab_window"
