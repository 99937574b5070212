#!/bin/sh
# Runs a program on a 1024×600 Xvfb screen under openbox, at the scale factor $1:
#   under_wm.sh SCALE PROGRAM ARGS...
# Skips (77) where Xvfb or openbox is not installed.
scale=$1
shift
command -v xvfb-run >/dev/null 2>&1 && command -v openbox >/dev/null 2>&1 || exit 77
export QT_SCALE_FACTOR="$scale" QT_QPA_PLATFORM=xcb
exec xvfb-run -a -s "-screen 0 1024x600x24" sh -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  # Until the window manager has taken the screen (it names itself on the root window).
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
  "$@"
  rc=$?
  kill $wm
  exit $rc
' sh "$@"
