#!/usr/bin/env bash
# A generated folder of 2,000 covered files opened three times through the real program: the
# program stays up, the playlist shows every file and the cover of the playing one loads.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
maker="${CALYPHON_MAKE_COVERED_FOLDER:-$root/build/native/tests/support/make_covered_folder}"
[ -x "$maker" ] || fail "no fixture maker at $maker: build first"
mkdir -p "$scratch/music"
"$maker" "$scratch/music" 2000 48000

timeout 900 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_big_folder.py" "$binary" "$scratch" "$scratch/music" 2000 3
