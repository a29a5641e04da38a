#!/usr/bin/env bash
# The real program under Xvfb, driven through WebKitWebDriver: the embedded page loads in "main",
# the page's call of an unknown command travels the bridge to the dispatcher and comes back as a
# rejection, the bridge refuses a malformed message, messages beyond what one may hold and a new
# window when no file handle is free, and keeps working; the largest real message (a 20,000-entry
# playlist) passes, and a screenshot of the main window is kept under build/e2e/.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_bridge.py" "$binary" "$artifacts/main-window.png" "$scratch"
