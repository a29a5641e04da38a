#!/usr/bin/env bash
# Windows and desktop events of the real program under Xvfb, seen from its pages: a second launch
# with two files, garbage on the single-instance socket, a file dragged in from a GTK drag source,
# the settings and tag editor windows opened twice, cycle_windows, and closing "main".
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # the disk device plays in real time, so idle playback costs little

mkdir -p "$scratch/tones" "$scratch/dropped"
for name in "first tone" "second tone" ; do
  ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=3" "$scratch/tones/$name.flac"
done
ffmpeg -loglevel error -f lavfi -i "sine=frequency=660:duration=3" "$scratch/dropped/dropped tone #1.flac"
gcc -o "$scratch/drag_source" "$root/tests/e2e/drag_source.c" $(pkg-config --cflags --libs gtk+-3.0)

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_windows.py" "$binary" "$scratch" "$scratch/drag_source"
