#!/usr/bin/env bash
# The main window's web process killed again and again right after each load, until the window
# gives its page up: the music plays on, and a second launch brings the page back, which then
# plays the file that launch handed over; given up again, the message's Reload Window brings it
# back. Under openbox, which gives the message the focus.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
command -v openbox >/dev/null || fail "openbox is missing: run scripts/setup"
command -v xdotool >/dev/null || fail "xdotool is missing: run scripts/setup"
unset SDL_DISKAUDIODELAY  # real time: the tracks keep playing for the whole test

mkdir -p "$scratch/tones"
for hz in 440 880; do
  ffmpeg -loglevel error -f lavfi -i "aevalsrc=0.5*sin(2*PI*$hz*t):s=44100:d=120" "$scratch/tones/$hz.flac"
done

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_page_given_up.py" "$binary" "$scratch"
