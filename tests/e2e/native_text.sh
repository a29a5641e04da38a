#!/usr/bin/env bash
# Korean, Japanese and Chinese in the toolkit's own widgets (the track menu, the file dialog) on a
# system without CJK fonts, under openbox with xdotool. The pictures go to build/e2e.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

if fc-list :lang=ko | grep -q .; then echo "note: the system has Korean fonts; boxes would not show here anyway" >&2; fi
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=5" -metadata title="서울의 밤" -metadata artist="한국 앙상블" \
  "$scratch/korean.flac"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=660:duration=5" -metadata title=$'\uE000\uE001\uE002\uE003' \
  "$scratch/unknown.flac"
mkdir -p "$scratch/folders/음악 모음" "$scratch/folders/東京の歌" "$scratch/folders/北京的歌"
gcc -o "$scratch/grab_window" "$root/tests/e2e/grab_window.c" $(pkg-config --cflags --libs gtk+-3.0)

timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_native_text.py" "$binary" "$scratch" "$artifacts" "$scratch/grab_window" \
  "$scratch/korean.flac" "$scratch/unknown.flac" "$scratch/folders"
