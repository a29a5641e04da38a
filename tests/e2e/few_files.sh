#!/usr/bin/env bash
# Started with a limit of 64 open files, too few for a window: the program ends with status 1 and
# a message that says to raise the limit.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

set +e
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
  dbus-run-session -- prlimit --nofile=64 "$binary" >"$scratch/out" 2>"$scratch/err"
status=$?
set -e
said=$(grep 'calyphon:' "$scratch/err" || true)
[ "$status" -eq 1 ] || fail "exit status $status, expected 1 ($said)"
grep -q 'could not be created: Too many open files.*raise the limit of open files' <<<"$said" ||
  fail "the message does not say what to do: $said"
echo "ok: $said"
