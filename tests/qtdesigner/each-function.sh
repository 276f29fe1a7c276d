#!/usr/bin/env bash
# Runs every test function of a Qt Test program in a process of its own. Qt Designer keeps state
# of its own across form editor cores in one process, which a real `designer` never makes more
# than one of: a core made after another one has gone was seen to crash inside Qt Designer's
# property editor on a loaded machine. One core per process is how Qt Designer runs.
# Usage: each-function.sh PROGRAM [ARGUMENT...]
set -uo pipefail
program=$1
shift
functions=$("$program" -functions 2>/dev/null | sed 's/()$//') || exit 1
[ -n "$functions" ] || { echo "each-function.sh: $program lists no test functions" >&2; exit 1; }
status=0
for function in $functions; do
  "$program" "$@" "$function" || status=1
done
exit "$status"
