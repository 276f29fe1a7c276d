#!/usr/bin/env bash
# Sets up, builds the release preset and opens the bundled sample form: in the studio when a
# display is there to show its window, in the line designer otherwise. Arguments go to the
# program and are read from the folder this was started in; KESTRUM_DESIGNER=line or studio
# chooses one regardless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# The choice is settled first: a value that names no designer is refused before the setup and
# the build, which take minutes, not after them.
choice=${KESTRUM_DESIGNER:-}
case "$choice" in
  studio | line) why="KESTRUM_DESIGNER asks for it" ;;
  "")
    if [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${DISPLAY:-}" ]; then
      choice=studio
      why="a display is available (${WAYLAND_DISPLAY:-$DISPLAY})"
    else
      choice=line
      why="neither DISPLAY nor WAYLAND_DISPLAY is set, so no window can be shown"
    fi
    ;;
  *)
    echo "KESTRUM_DESIGNER must be 'studio' or 'line', not '$choice'; nothing was set up or built." >&2
    exit 2
    ;;
esac
(
  cd "$root"
  scripts/setup.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)"
)
case "$choice" in
  studio)
    echo "Opening the studio: $why." >&2
    exec "$root/build/release/bin/kestrum-studio" "$@"
    ;;
  line)
    echo "Opening the line designer: $why." >&2
    exec "$root/build/release/bin/kestrum-designer" "$@"
    ;;
esac
