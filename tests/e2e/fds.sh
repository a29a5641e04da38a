#!/usr/bin/env bash
# With no file handle left to the program, every command answers (a value or an error) and the
# program lives on; once handles are free again, the commands work again.
# A binary built with UndefinedBehaviorSanitizer is left a few handles: its vptr check tests
# whether it may read an object's vtable by writing it into a pipe of its own, and with no handle
# for the pipe it reports a sound object as having an invalid vptr ("<memory cannot be printed>")
# and ends the program. Its suppressions cannot help: the sanitizer reads their file only at its
# first report, when no handle is left to read it with. The program's own checks for room (64
# handles for a window, 16 for a GLib call) still find none.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
if ldd "$binary" | grep -q libubsan; then export CALYPHON_FD_RESERVE=8; fi

timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_fds.py" "$binary" "$scratch"
