#!/usr/bin/env bash
# The layers over the artwork under a real pointer (xdotool) with openbox: the equaliser's blurred
# backdrop eases with the cover on play and pause, frame by frame at 25 frames a second; its bars
# are as tall as the panel allows; Korean lyric lines break between words; a double-click on the
# buttons that switch the compact layout switches it once; the drop overlay fits the compact bar;
# the font buttons hold their names at the settings window's least width. The pictures go to
# build/e2e.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the track plays on through the test

# Korean lines that wrap, one every 4 s.
lyrics=$(for i in $(seq 0 4 56); do printf '[00:%02d.00]정말 사랑해요 오늘 밤에도 우리는 함께 노래를 불러요 %d\n' "$i" "$i"; done)
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=60" -metadata title="Layer Tone" \
  -metadata artist="Test Ensemble" -metadata lyrics="$lyrics" "$scratch/bare.flac"
# A cover of sharp colour bars and edges: every step of a blurred copy shows.
ffmpeg -loglevel error -f lavfi -i "testsrc2=s=480x480" -frames:v 1 "$scratch/cover.png"
ffmpeg -loglevel error -i "$scratch/bare.flac" -i "$scratch/cover.png" -map 0:a -map 1:v -c:a copy -c:v png \
  -disposition:v attached_pic "$scratch/cover.flac"
gcc -o "$scratch/grab_window" "$root/tests/e2e/grab_window.c" $(pkg-config --cflags --libs gtk+-3.0)

timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_layers.py" "$binary" "$scratch" "$artifacts" "$scratch/grab_window" \
  "$scratch/cover.flac"
