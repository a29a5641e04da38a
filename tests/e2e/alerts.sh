#!/usr/bin/env bash
# The page's alerts on the real program under Xvfb: however an alert ends (a WebDriver client
# answers it, the page goes away under it), the program lives on and answers.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_alerts.py" "$binary" "$scratch"
