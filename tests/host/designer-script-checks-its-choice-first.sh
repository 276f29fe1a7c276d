#!/bin/sh
# scripts/designer.sh refuses a KESTRUM_DESIGNER that names no designer before it sets anything up
# or builds: it runs here from a copy whose setup step only leaves a mark.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/scripts"
cp "$1" "$work/scripts/designer.sh"
printf '#!/bin/sh\ntouch "%s/set-up"\nexit 1\n' "$work" > "$work/scripts/setup.sh"
chmod +x "$work/scripts/designer.sh" "$work/scripts/setup.sh"
for value in bogus Studio "line "; do
  status=0
  output=$(KESTRUM_DESIGNER="$value" "$work/scripts/designer.sh" 2>&1) || status=$?
  [ "$status" -eq 2 ] || { echo "KESTRUM_DESIGNER='$value': exit status $status"; exit 1; }
  expected="KESTRUM_DESIGNER must be 'studio' or 'line', not '$value'; nothing was set up or built."
  [ "$output" = "$expected" ] || { echo "KESTRUM_DESIGNER='$value': got: $output"; exit 1; }
  [ ! -e "$work/set-up" ] || { echo "KESTRUM_DESIGNER='$value': the setup ran"; exit 1; }
done
# A valid choice goes on to the setup, which is where this copy stops.
if KESTRUM_DESIGNER=line "$work/scripts/designer.sh" >/dev/null 2>&1; then
  echo "the copy's failing setup was not run"; exit 1
fi
[ -e "$work/set-up" ] || { echo "KESTRUM_DESIGNER=line did not reach the setup"; exit 1; }
