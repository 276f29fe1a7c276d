#!/usr/bin/env bash
# Builds the fuzz targets with the fuzz preset (clang 14, libFuzzer) and runs each for SECONDS,
# all at once, starting from its seed corpus in fuzz/corpus/<target>/. Fails when any target
# finds a crash, a leak, undefined behaviour or a hang; the input that did it is left in
# build/fuzz/artifacts/.
# Usage: scripts/fuzz.sh SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh SECONDS" >&2
  exit 2
fi
seconds=$1
build=build/fuzz
jobs=${KESTRUM_JOBS:-$(nproc)}

cmake --preset fuzz >/dev/null
if ! cmake --build --preset fuzz -j "$jobs" >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log" >&2
  exit 1
fi

mkdir -p "$build/logs" "$build/artifacts"
targets=()
for seeds in fuzz/corpus/*/; do
  target=$(basename "$seeds")
  [ -x "$build/bin/$target" ] && targets+=("$target")
done

declare -A pids
for target in "${targets[@]}"; do
  # New inputs go to the build's own corpus; the seeds in the repository are only read.
  mkdir -p "$build/corpus/$target"
  dict=()
  [ -f "fuzz/$target.dict" ] && dict=("-dict=fuzz/$target.dict")
  "$build/bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "${dict[@]}" \
    "$build/corpus/$target" "fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
for target in "${targets[@]}"; do
  if wait "${pids[$target]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || true)
    echo "fuzz: $target ran clean for ${seconds}s (${runs:-?} inputs)"
  else
    echo "fuzz: $target FAILED; log $build/logs/$target.log:" >&2
    tail -n 40 "$build/logs/$target.log" >&2
    failed=1
  fi
done
exit $failed
