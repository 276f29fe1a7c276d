#!/bin/sh
# A program started by a bare name looks for its catalogue beside its own file, never in the
# folder it was started from: a catalogue planted there must not change its messages.
set -eu
tool_dir=$(dirname "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'KESTRUM-CATALOGUE 1\n65529 "PLANTED"\n' > "$work/kestrum-eval.xx"
cd "$work"
if output=$(PATH="$tool_dir:$PATH" LC_ALL= LC_MESSAGES= LANG=xx kestrum-eval '2 3' 2>&1); then
  echo "kestrum-eval succeeded on '2 3'"; exit 1
fi
[ "$output" = "Exception: Syntax error in expression" ] || { echo "got: $output"; exit 1; }
