#!/usr/bin/env bash
# Files whose opening FFmpeg would spend minutes on, through the real program: every command that
# opens one answers in about a second, and SIGTERM ends the program while one is being opened.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_slow_open.py" "$binary" "$scratch"
