#!/usr/bin/env bash
# Sets up, builds the release preset and opens the bundled sample form: in the studio when a
# display is there to show its window, in the line designer otherwise. Arguments go to the
# program and are read from the folder this was started in; KESTRUM_DESIGNER=line or studio
# chooses one regardless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$root"
  scripts/setup.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)"
)
choice=${KESTRUM_DESIGNER:-}
if [ -z "$choice" ]; then
  if [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${DISPLAY:-}" ]; then
    choice=studio
    echo "Opening the studio: a display is available (${WAYLAND_DISPLAY:-$DISPLAY})." >&2
  else
    choice=line
    echo "Opening the line designer: neither DISPLAY nor WAYLAND_DISPLAY is set, so no window can be shown." >&2
  fi
else
  echo "Opening the ${choice} designer, as KESTRUM_DESIGNER asks." >&2
fi
case "$choice" in
  studio) exec "$root/build/release/bin/kestrum-studio" "$@" ;;
  line) exec "$root/build/release/bin/kestrum-designer" "$@" ;;
  *) echo "KESTRUM_DESIGNER must be 'studio' or 'line', not '$choice'." >&2; exit 2 ;;
esac
