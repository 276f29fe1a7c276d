#!/usr/bin/env bash
# Sets up, builds the release preset and opens the bundled sample form in the designer. Arguments
# go to the designer and are read from the folder this was started in.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
(
  cd "$root"
  scripts/setup.sh
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$(nproc)"
)
exec "$root/build/release/bin/kestrum-designer" "$@"
