#!/usr/bin/env bash
# The studio program as a person starts it: with the sample form and the package beside it. It
# must come up, and a SIGTERM with nothing unsaved must end it cleanly, with status 0. Given a
# package module whose finalization fails (and the Kestrum package to load before it), the same
# start and end must fail instead, saying which package could not be unloaded.
set -u
studio=$1
failing_module=${2:-}
kestrum_module=${3:-}

# Starts the studio with the arguments, ends it with SIGTERM and sets `status`.
start_and_end() {
  "$studio" "$@" 2>"$errors" &
  pid=$!
  # Long enough for start-up under the sanitizers on a loaded machine.
  sleep "${KESTRUM_START_SECONDS:-3}"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"
    echo "kestrum-studio ended by itself during start-up, with status $?." >&2
    cat "$errors" >&2
    exit 1
  fi
  kill -TERM "$pid"
  wait "$pid"
  status=$?
}

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

start_and_end
if [ "$status" -ne 0 ]; then
  echo "kestrum-studio ended with status $status after SIGTERM." >&2
  cat "$errors" >&2
  exit 1
fi

if [ -n "$failing_module" ]; then
  start_and_end --package "$kestrum_module" --package "$failing_module"
  if [ "$status" -ne 1 ]; then
    echo "kestrum-studio ended with status $status although a package failed to unload." >&2
    exit 1
  fi
  if ! grep -qF "Cannot unload package '$failing_module' cleanly" "$errors"; then
    echo "kestrum-studio did not say which package failed to unload; it wrote:" >&2
    cat "$errors" >&2
    exit 1
  fi
fi
