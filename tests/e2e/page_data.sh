#!/usr/bin/env bash
# The user's data through the real program's pages: a damaged stored record at page start, a CUE
# sheet's file retagged in the tag editor, and the playlist height with the settings window open.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # the disk device plays in real time, so idle playback costs little

mkdir -p "$scratch/album"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=20" -metadata title="Album Tone" \
  "$scratch/album/album.flac"
cat > "$scratch/album/album.cue" <<'CUE'
PERFORMER "Test Ensemble"
TITLE "Test Album"
FILE "album.flac" WAVE
  TRACK 01 AUDIO
    TITLE "First"
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    TITLE "Second"
    INDEX 01 00:08:00
CUE

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_page_data.py" "$binary" "$scratch"
