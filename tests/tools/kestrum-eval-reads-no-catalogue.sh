#!/bin/sh
# kestrum-eval has the evaluator built in and reads no catalogue: neither one beside its own file
# nor one in the folder it was started from changes its messages.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/cwd"
cp "$1" "$work/bin/kestrum-eval"
for folder in "$work/bin" "$work/cwd"; do
  printf 'KESTRUM-CATALOGUE 1\n65529 "PLANTED"\n' > "$folder/kestrum-eval.xx"
done
cd "$work/cwd"
for run in "$work/bin/kestrum-eval" kestrum-eval; do
  if output=$(PATH="$work/bin:$PATH" LC_ALL= LC_MESSAGES= LANG=xx "$run" '2 3' 2>&1); then
    echo "kestrum-eval succeeded on '2 3'"; exit 1
  fi
  [ "$output" = "Exception: Syntax error in expression" ] || { echo "got: $output"; exit 1; }
done
