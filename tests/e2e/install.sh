#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts exactly the program, its desktop entry, its icons
# and its AppStream description below it, the entry and the description valid for the desktop's
# own checkers; with DESTDIR the same files land below DESTDIR and name the final prefix. The
# installed program then plays a file, its windows carry its icon, and the entry its file
# associations write is the installed one (drive_install.py).
set -euo pipefail
source "$(dirname "$0")/lib.bash"
unset SDL_DISKAUDIODELAY  # real time: the device plays the tone as a desktop would
build="${CALYPHON_BUILD:-$root/build}"
for tool in desktop-file-validate appstreamcli xprop xdotool; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/setup"
done
id=com.quillmoor.calyphon

expected() {  # [more files]
  printf '%s\n' bin/calyphon "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
    "share/icons/hicolor/scalable/apps/$id.svg" share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$id.png \
    "$@" | sort
}
installed() {  # every file and empty folder below a folder, one a line
  (cd "$1" && find . -mindepth 1 \( ! -type d -o -empty \) -printf '%P\n' | sort)
}

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
# In place, the install also brings the folder's MIME cache up to date: file managers offer the
# program for its types from there.
diff -u <(expected share/applications/mimeinfo.cache) <(installed "$prefix") ||
  fail "the install into $prefix holds other files than expected"
grep -q "^audio/flac=.*$id.desktop" "$prefix/share/applications/mimeinfo.cache" ||
  fail "the MIME cache does not offer the program for FLAC"
outside=$(grep -v "^$prefix/" "$build/install_manifest.txt" || true)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
for size in 16 32 48 64 128 256; do
  file "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" | grep -q "PNG image data, $size x $size," ||
    fail "the ${size}x$size icon is no PNG of that size"
done
grep -q "<svg" "$prefix/share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is no SVG"

entry="$prefix/share/applications/$id.desktop"
grep -qxF "Exec=\"$prefix/bin/calyphon\" %F" "$entry" || fail "the entry does not start the installed program: $(cat "$entry")"
grep -qxF "Icon=$id" "$entry" || fail "the entry names another icon than the installed one"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
report=$(appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" 2>&1) || fail "appstreamcli: $report"

# A packager's install: below DESTDIR only, naming the final prefix; the system's triggers make
# the MIME cache.
stage="$scratch/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
[ "$(ls -A "$stage")" = usr ] || fail "DESTDIR holds more than the prefix: $(ls -A "$stage")"
diff -u <(expected) <(installed "$stage/usr") || fail "the DESTDIR install holds other files than expected"
grep -qxF 'Exec="/usr/bin/calyphon" %F' "$stage/usr/share/applications/$id.desktop" ||
  fail "the packaged entry does not start /usr/bin/calyphon"

mkdir -p "$scratch/tones"
ffmpeg -loglevel error -f lavfi -i "aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*440*t):s=44100:d=30" \
  -metadata title="Installed Tone" "$scratch/tones/installed.flac"
ffmpeg -loglevel error -i "$root/ui/public/logo.png" -f rawvideo -pix_fmt rgba "$scratch/logo.rgba"
gcc -o "$scratch/grab_window" "$root/tests/e2e/grab_window.c" $(pkg-config --cflags --libs gtk+-3.0)
timeout 300 xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 "$root/tests/e2e/drive_install.py" "$prefix" "$scratch" "$artifacts" \
  "$scratch/tones/installed.flac" "$scratch/grab_window" "$scratch/logo.rgba"
