#!/usr/bin/env bash
# The studio program as a person starts it: with the sample form and the package beside it. It
# must come up, and a SIGTERM with nothing unsaved must end it cleanly, with status 0.
set -u
studio=$1
"$studio" &
pid=$!
# Long enough for start-up under the sanitizers on a loaded machine.
sleep "${KESTRUM_START_SECONDS:-3}"
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "kestrum-studio ended by itself during start-up, with status $?." >&2
  exit 1
fi
kill -TERM "$pid"
wait "$pid"
status=$?
if [ "$status" -ne 0 ]; then
  echo "kestrum-studio ended with status $status after SIGTERM." >&2
  exit 1
fi
