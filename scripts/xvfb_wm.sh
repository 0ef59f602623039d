#!/usr/bin/env bash
# Runs a command on a virtual X display with a window manager, so that focus, activation and
# window frames behave as on a desktop (offscreen, a shown window gets the focus by itself and
# has no border). Fails, rather than running the command without one, when the manager is not up.
#   scripts/xvfb_wm.sh <command> [args...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 <command> [args...]" >&2; exit 2; }
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "xvfb_wm: $tool not installed" >&2; exit 2; }
done

# A loaded machine (every core busy with a build) can take tens of seconds to bring up the server
# and the manager; past this many seconds they are taken as not coming up at all.
wait_s=${XVFB_WM_WAIT:-60}
deadline=$((SECONDS + wait_s))

xpids=()
cleanup() {
  for p in "${xpids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${xpids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap cleanup EXIT

# A display number of our own: -displayfd lets the server pick a free one.
fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xpids+=($!)
while [ ! -s "$fdfile" ] && [ "$SECONDS" -lt "$deadline" ]; do sleep 0.05; done
display=$(head -n1 "$fdfile")
rm -f "$fdfile"
[ -n "$display" ] || { echo "xvfb_wm: Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$display"

# The window manager owns the root window's _NET_SUPPORTING_WM_CHECK once it is up.
wmlog=$(mktemp)
openbox --sm-disable >"$wmlog" 2>&1 &
xpids+=($!)
up=0
while [ "$SECONDS" -lt "$deadline" ]; do
  # No pipe into grep -q: with pipefail, xprop killed by the early close would read as "not up".
  prop=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
  case $prop in *"window id"*) up=1; break ;; esac
  kill -0 "${xpids[1]}" 2>/dev/null || break
  sleep 0.05
done
if [ "$up" != 1 ]; then
  echo "xvfb_wm: openbox did not come up on $DISPLAY within ${wait_s} s" >&2
  cat "$wmlog" >&2
  rm -f "$wmlog"
  exit 2
fi
rm -f "$wmlog"

export QT_QPA_PLATFORM=xcb
"$@"
