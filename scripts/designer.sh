#!/usr/bin/env bash
# Sets up, builds the release preset and opens the bundled sample form in the designer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec build/release/bin/kestrum-designer "$@"
