#!/bin/sh
# On X11 the board's window carries the program's icon (_NET_WM_ICON), drawn from its SVG.
# Usage: window_icon.sh MIVALO DATA_DIR
set -u
bin=$1 data=$2
for tool in xvfb-run xwininfo xprop; do
  command -v $tool >/dev/null || { echo "no $tool: skipped"; exit 77; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$bin" "$data"/ques.dat "$data"/*.txt "$dir"/
# A record file, so that no first-start warning stands in front of the board.
for _ in $(seq 30); do printf ' 0 \r\n 0 \r\n\r\n'; done >"$dir/map.dat"
cat >"$dir/run.sh" <<'RUN'
QT_QPA_PLATFORM=xcb "$1/mivalo" >/dev/null 2>&1 &
pid=$!
icon=
for _ in $(seq 200); do
  win=$(xwininfo -root -tree | awk '/\("mivalo" "Mivalo"\)/ {print $1; exit}')
  [ -n "$win" ] && icon=$(xprop -id "$win" _NET_WM_ICON | head -n 1)
  case $icon in *"Icon ("*|*"= "[0-9]*) break ;; esac
  sleep 0.1
done
kill $pid
printf '%s\n' "${icon:-no window or no icon}"
RUN
out=$(HOME=$dir timeout 120 xvfb-run -a sh "$dir/run.sh" "$dir" 2>&1)
case $out in
  *"_NET_WM_ICON(CARDINAL) ="*) echo "ok   the window has its icon: $out" ;;
  *) echo "FAIL the window has no icon: $out"; exit 1 ;;
esac
