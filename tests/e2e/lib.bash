# Shared by the end-to-end tests: a scratch home, the variables that make WebKit and SDL quiet
# and predictable under Xvfb, and clean-up of everything a test starts.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
binary="${CALYPHON_BINARY:-$root/build/native/calyphon}"
scratch=$(mktemp -d /tmp/calyphon-e2e.XXXXXX)
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" \
       XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export WEBKIT_DISABLE_COMPOSITING_MODE=1 NO_AT_BRIDGE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-disk}" SDL_DISKAUDIOFILE="$scratch/audio.raw" SDL_DISKAUDIODELAY=0
artifacts="${CALYPHON_E2E_ARTIFACTS:-$root/build/e2e}"
mkdir -p "$artifacts"
# Run as root, fontconfig keeps its note of the program's font folder in the system's cache; the
# note goes with the scratch folder.
fonts_note=/var/cache/fontconfig/$(printf %s "$XDG_CACHE_HOME/calyphon/fonts" | md5sum | cut -d' ' -f1)
trap 'rm -rf "$scratch"; rm -f "$fonts_note"-*.cache-*' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
[ -x "$binary" ] || fail "no program at $binary: build first"
