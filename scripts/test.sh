#!/usr/bin/env bash
# Sets up, checks the layout of every C++ file, builds both presets and runs every test: the
# release build, then the sanitizer build, then each fuzz target for a short run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/format.sh
# The machine may be shared: KESTRUM_JOBS caps the parallel jobs of builds and tests.
jobs=${KESTRUM_JOBS:-$(nproc)}
for preset in release dev; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
if [ -x scripts/fuzz.sh ]; then
  KESTRUM_JOBS=$jobs scripts/fuzz.sh "${KESTRUM_FUZZ_SECONDS:-60}"
fi
