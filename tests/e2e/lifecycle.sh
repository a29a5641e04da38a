#!/usr/bin/env bash
# The program's life as the desktop sees it, under Xvfb with no WebDriver in between: SIGINT,
# SIGTERM and SIGHUP each end a playing program with status 0, and a second launch made while
# the first instance is still starting up gets its files played, not the first launch's.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the disk device plays as a sound card would

mkdir -p "$scratch/tones"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=60" "$scratch/tones/long tone.flac"
for hz in 330 660 880; do
  ffmpeg -loglevel error -f lavfi -i "sine=frequency=$hz:duration=60" "$scratch/tones/tone-$hz.flac"
done

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_lifecycle.py" "$binary" "$scratch" "$scratch/tones/long tone.flac"
