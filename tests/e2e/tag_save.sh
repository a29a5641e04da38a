#!/usr/bin/env bash
# Tag saving through the real program: save_track_metadata over the bridge on real files, the
# audio checked with ffmpeg's audio MD5 before and after. A title change keeps every format's
# audio; a cover a FLAC file cannot hold, a damaged ID3v2 size, a cut or damaged WAV or AIFF and a
# file a save could write nothing to are refused with the file left byte for byte and no event;
# an ID3v2.3 extended header is read and its frames kept; junk after an ID3v2 tag is saved over
# and kept; a hard-linked file keeps its links, owner, mode and extended attributes; a lyrics file
# that is no regular file is passed over; a FLAC file past 4 GiB is saved whole.
set -euo pipefail
source "$(dirname "$0")/lib.bash"

timeout 600 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_tag_save.py" "$binary" "$scratch/files"
