#!/usr/bin/env bash
# The program under Xvfb with a window manager (openbox, started by the test): hiding the
# program iconifies its windows and bringing it forward restores them all with "main" on top,
# keep-above set through the window manager is what the program reads back, and a context menu
# pops up without a complaint on standard error.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # the disk device plays in real time, so idle playback costs little
command -v openbox >/dev/null || fail "openbox is missing: run scripts/setup"

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_desktop.py" "$binary" "$scratch"
