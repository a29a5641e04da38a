#!/usr/bin/env bash
# Five short tones named on the command line, repeat off, under Xvfb with SDL's disk device in
# real time: each tone sounds exactly once, in the order given, as read back from the output.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the disk device plays as a sound card would

mkdir -p "$scratch/tones"
tones=()
for hz in 400 600 800 1000 1200; do
  ffmpeg -loglevel error -f lavfi -i "aevalsrc=0.5*sin(2*PI*$hz*t)|0.5*sin(2*PI*$hz*t):s=44100:d=1.5" \
    -metadata title="Tone $hz" "$scratch/tones/tone-$hz.flac"
  tones+=("$scratch/tones/tone-$hz.flac")
done

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_short_tracks.py" "$binary" "$scratch" "${tones[@]}"
