#!/usr/bin/env bash
# The session bus's daemon ending while the player plays: the music goes on, the media controls go
# quiet with one line and come back with the next bus at the same address, and SIGTERM still ends
# the program cleanly. The test runs a bus daemon of its own for that.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the track keeps playing for the whole test

mkdir -p "$scratch/tones"
ffmpeg -loglevel error -f lavfi -i "aevalsrc=0.5*sin(2*PI*440*t):s=44100:d=120" "$scratch/tones/long.flac"

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" \
  /usr/bin/python3 "$root/tests/e2e/drive_bus_gone.py" "$binary" "$scratch" "$scratch/tones/long.flac"
