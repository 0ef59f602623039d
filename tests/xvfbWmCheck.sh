#!/usr/bin/env bash
# scripts/xvfb_wm.sh waits for a window manager that is slow to come up on a loaded machine, and
# still fails, without running the command, when the manager never comes up.
#   tests/xvfbWmCheck.sh <scripts/xvfb_wm.sh>
set -uo pipefail
wm=$1
real=$(command -v openbox) || { echo "openbox not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/slow" "$work/never"
# Up after 15 s, as on eight busy cores: later than two hundred tries of the display allow.
printf '#!/bin/sh\nsleep 15\nexec %s "$@"\n' "$real" >"$work/slow/openbox"
printf '#!/bin/sh\nexec sleep 600\n' >"$work/never/openbox"
chmod +x "$work/slow/openbox" "$work/never/openbox"
fail=0

PATH="$work/slow:$PATH" "$wm" touch "$work/ran-slow" >"$work/out" 2>&1
if [ ! -e "$work/ran-slow" ]; then
  echo "a manager up after 15 s was taken as not coming up:"; cat "$work/out"; fail=1
fi

PATH="$work/never:$PATH" XVFB_WM_WAIT=10 "$wm" touch "$work/ran-never" >"$work/out" 2>&1
rc=$?
if [ "$rc" = 0 ] || [ -e "$work/ran-never" ] || ! grep -q 'did not come up\|did not start' "$work/out"; then
  echo "a manager that never came up passed (exit $rc):"; cat "$work/out"; fail=1
fi
exit $fail
