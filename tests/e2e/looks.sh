#!/usr/bin/env bash
# How the player looks and answers under a real pointer and keyboard (xdotool), with openbox:
# Korean and Japanese track data drawn from the start, a wrapped lyric line kept off the title,
# the equaliser's preset list, the settings window's title and single title bar, and Super in a
# recorded shortcut. The pictures go to build/e2e.
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the lyrics follow the clock

long="이 줄은 아주 길어서 여러 줄로 나뉘어 그려지는 가사입니다 and it goes on wrapping past the title and artist lines"
printf '[00:00.20]%s\n[00:50.00]다음 줄\n' "$long" > "$scratch/lyrics.lrc"
ffmpeg -loglevel error -f lavfi -i "sine=frequency=440:duration=60" -metadata title="서울의 밤 夜の東京" \
  -metadata artist="한국 앙상블 · 東京アンサンブル" "$scratch/korean.flac"
cp "$scratch/lyrics.lrc" "$scratch/korean.lrc"
gcc -o "$scratch/grab_window" "$root/tests/e2e/grab_window.c" $(pkg-config --cflags --libs gtk+-3.0)

timeout 600 xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_looks.py" "$binary" "$scratch" "$artifacts" "$scratch/grab_window" \
  "$scratch/korean.flac"
