#!/usr/bin/env bash
# With no file handle left to the program, every command answers (a value or an error) and the
# program lives on; once handles are free again, the commands work again.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_fds.py" "$binary" "$scratch"
