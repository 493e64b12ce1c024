# Shared by the build, run and test scripts: installs what is missing and configures a build.
set -euo pipefail

TAVO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
TAVO_JOBS="${TAVO_JOBS:-$(nproc)}"

# ccache shares results between the build folders (release and sanitizer builds of JUCE's tools).
export CCACHE_BASEDIR="$TAVO_ROOT"
export CCACHE_NOHASHDIR=1

tavo_prepare() {
  bash "$TAVO_ROOT/tools/setup-system.sh"
  bash "$TAVO_ROOT/tools/fetch-juce.sh"
}

# tavo_configure <build dir> [cmake options…]
tavo_configure() {
  local dir="$1"; shift
  cmake -S "$TAVO_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
}

# Runs a command under a virtual display when there is no display.
# -noreset: the tests connect and leave side by side; a server resetting after its last client has
# left can break the connection of the next test as it starts.
tavo_with_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$@"; fi
}
