#!/usr/bin/env bash
# With no file handle left to the program, every command answers (a value or an error) and the
# program lives on; once handles are free again, the commands work again.
# Not for a binary built with -fsanitize=vptr: that check reads the object through a pipe of its
# own, and with no handle for the pipe it reports the first virtual call on each type as made
# through an invalid vptr, then ends the program.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_fds.py" "$binary" "$scratch"
