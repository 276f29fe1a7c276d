#!/usr/bin/env bash
# Checks that every C++ file of the project is laid out as .clang-format says (clang-format-14);
# with --fix it rewrites the files that are not. Lists the files that differ and fails on any.
# Usage: scripts/format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
mode=check
case "${1:-}" in
  "") ;;
  --fix) mode=fix ;;
  *) echo "usage: scripts/format.sh [--fix]" >&2; exit 2 ;;
esac
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "$mode" = fix ]; then
  clang-format-14 -i "${files[@]}"
  exit 0
fi
bad=()
for f in "${files[@]}"; do
  clang-format-14 --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if ((${#bad[@]})); then
  echo "format: these files differ from .clang-format (run scripts/format.sh --fix):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
echo "format: ${#files[@]} files match .clang-format"
