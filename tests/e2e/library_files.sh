#!/usr/bin/env bash
# The library's commands on special, huge and oddly named files, through the real program's
# bridge: FIFOs and devices are refused at once (the program keeps answering), files beyond the
# read bounds are refused, a path holding NUL is refused, and a saved M3U loads back to the same
# paths.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

media="$scratch/media"
mkdir -p "$media"
ffmpeg -nostdin -v error -f lavfi -i "sine=frequency=440:duration=1" -c:a libmp3lame "$media/tone.mp3"
cp "$media/tone.mp3" "$media/#1 Hit.mp3"
cp "$media/tone.mp3" "$media/ lead space.mp3"
ffmpeg -nostdin -v error -f lavfi -i "sine=frequency=440:duration=1" -c:a flac "$media/tone.flac"
mkfifo "$media/pipe.txt" "$media/pipe.png" "$media/pipe.m3u" "$media/pipe.mp3" "$media/pipe.flac" \
       "$media/out.m3u" "$media/tone.lrc"
# The lyrics file beside tone.mp3 is a FIFO; a CUE sheet names one as its audio.
printf 'FILE "pipe.flac" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n' >"$media/sheet.cue"
truncate -s $((64 * 1024 * 1024 + 1)) "$media/huge.txt"
truncate -s $((64 * 1024 * 1024 + 1)) "$media/huge.m3u"
truncate -s $((256 * 1024 * 1024 + 1)) "$media/huge.png"

timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_library_files.py" "$binary" "$media"
