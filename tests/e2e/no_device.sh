#!/usr/bin/env bash
# Without an audio device the program prints one "CRITICAL: " line on standard output, opens no
# window and exits with status 0.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

set +e
SDL_AUDIODRIVER=no-such-driver timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
  dbus-run-session -- "$binary" >"$scratch/out" 2>"$scratch/err"
status=$?
set -e
[ "$status" -eq 0 ] || fail "exit status $status, expected 0 ($(cat "$scratch/err"))"
[ "$(wc -l <"$scratch/out")" -eq 1 ] || fail "expected exactly one line on stdout, got: $(cat "$scratch/out")"
grep -q '^CRITICAL: .' "$scratch/out" || fail "the line is not a CRITICAL line: $(cat "$scratch/out")"
echo "ok: $(cat "$scratch/out")"
