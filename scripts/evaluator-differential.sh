#!/usr/bin/env bash
# Compares the evaluator of another revision with the one in this work tree: both are built
# with CMake (release, only the runtime and the package's static library), the same outcome
# printer (scripts/differential, a CMake project of its own) is built against each, and both print the outcome of every text of the fuzz corpus, of a set of
# large texts and of COUNT generated texts. Any line that differs is shown; the exit status is 0
# only when there is none.
#
#   scripts/evaluator-differential.sh [REVISION-OR-SOURCE-FOLDER [COUNT [SEED]]]
#
# REVISION defaults to main; a folder is taken as a saved source tree of the old evaluator.
# KESTRUM_JOBS caps the parallel jobs of the builds, as for scripts/test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
old=${1:-main}
count=${2:-200000}
seed=${3:-20261224}
jobs=${KESTRUM_JOBS:-$(nproc)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ -d "$old" ]]; then
  old_source=$(cd "$old" && pwd)
else
  old_source=$work/old
  mkdir -p "$old_source"
  git -C "$root" archive "$old" | tar -x -C "$old_source"
fi

# Builds the runtime and the package's static library of a source tree, then the printer.
build() {
  local source=$1 build=$2
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_TESTS=OFF \
    -DKESTRUM_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$jobs" --target vcl40 kestrum_static >/dev/null
  cmake -S "$root/scripts/differential" -B "$build/printer" -G Ninja -DKESTRUM_SOURCE="$source" \
    -DKESTRUM_BUILD="$build" >/dev/null
  cmake --build "$build/printer" -j "$jobs" >/dev/null
  cp "$build/printer/outcomes" "$build/outcomes"
}

echo "building the old evaluator ($old) and the new one ($root)"
build "$old_source" "$work/old-build"
build "$root" "$work/new-build"

inputs=("$root/fuzz/corpus/fuzz_evaluator" --large --generate "$count" "$seed")
"$work/old-build/outcomes" "${inputs[@]}" >"$work/old.txt"
"$work/new-build/outcomes" "${inputs[@]}" >"$work/new.txt"

texts=$(wc -l <"$work/new.txt")
if cmp -s "$work/old.txt" "$work/new.txt"; then
  echo "$texts texts, 0 differences in result, message or stored value"
  exit 0
fi
differences=$(diff "$work/old.txt" "$work/new.txt" | grep -c '^>' || true)
echo "$texts texts, $differences differ:"
diff "$work/old.txt" "$work/new.txt" | head -40
exit 1
