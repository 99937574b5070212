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
  sleep 1
  "$@"
  rc=$?
  kill $wm
  exit $rc
' sh "$@"
