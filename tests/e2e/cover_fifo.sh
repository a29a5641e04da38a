#!/usr/bin/env bash
# A cover link that names a FIFO, fetched by the page: the program's windows and commands go on
# answering while the link waits for its answer, the link is refused, and a real cover is served.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

mkdir -p "$scratch/music"
ffmpeg -loglevel error -f lavfi -i "color=c=red:s=64x64:d=1" -frames:v 1 "$scratch/cover.png"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=2" -i "$scratch/cover.png" -map 0 -map 1 \
  -c:a libmp3lame -c:v copy -id3v2_version 3 -metadata:s:v comment="Cover (front)" "$scratch/music/covered.mp3"
mkfifo "$scratch/music/fifo.mp3"

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_cover_fifo.py" "$binary" "$scratch"
