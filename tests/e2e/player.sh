#!/usr/bin/env bash
# The player under Xvfb with SDL's disk device playing in real time: two generated tones named on
# the command line, pause, volume, seek, compact mode and themes, through the page; screenshots
# of the main window in the full and compact layouts, dark and light, under build/e2e/.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the position and the output follow the clock

mkdir -p "$scratch/tones"
tone() {  # frequency, seconds, title, file
  ffmpeg -loglevel error -f lavfi -i "aevalsrc=0.5*sin(2*PI*$1*t)|0.5*sin(2*PI*$1*t):s=44100:d=$2" \
    -metadata title="$3" -metadata artist="Test Ensemble" "$4"
}
tone 440 30 "Alpha Tone" "$scratch/tones/alpha.flac"
tone 660 5 "Beta Tone" "$scratch/tones/beta.flac"
gcc -o "$scratch/grab_window" "$root/tests/e2e/grab_window.c" $(pkg-config --cflags --libs gtk+-3.0)

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_player.py" "$binary" "$scratch" "$artifacts" \
  "$scratch/tones/alpha.flac" "$scratch/tones/beta.flac" "$scratch/grab_window"
