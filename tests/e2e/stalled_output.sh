#!/usr/bin/env bash
# SIGTERM ends the program while a command holds its event loop: here play_track, waiting for an
# audio output that takes no more samples (the disk driver writing into a FIFO nobody reads).
set -euo pipefail
source "$(dirname "$0")/lib.bash"
export SDL_DISKAUDIOFILE="$scratch/audio.fifo"
mkfifo "$SDL_DISKAUDIOFILE"

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_stalled_output.py" "$binary" "$scratch" "$SDL_DISKAUDIOFILE"
