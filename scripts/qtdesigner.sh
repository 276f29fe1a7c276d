#!/usr/bin/env bash
# Sets up, builds the release preset and opens Qt Designer with the Kestrum plugin from the build
# (through QT_PLUGIN_PATH), so that its property editor's numeric cells take expressions. The
# arguments go to Qt Designer: the .ui forms to open, read from the folder this was started in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Refused before the setup and the build, which take minutes, not after them.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Qt Designer needs a display, and neither DISPLAY nor WAYLAND_DISPLAY is set; nothing was set up or built." >&2
  exit 2
fi
(
  cd "$root"
  scripts/setup.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)" --target kestrum-qtdesigner
)
designer=/usr/lib/qt6/bin/designer
[ -x "$designer" ] || designer=$(command -v designer)
echo "Opening Qt Designer with the plugin from $root/build/release/plugins." >&2
QT_PLUGIN_PATH="$root/build/release/plugins${QT_PLUGIN_PATH:+:$QT_PLUGIN_PATH}" exec "$designer" "$@"
