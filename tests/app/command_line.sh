#!/bin/sh
# mivalo --help and --version print and end, with or without a display; any other command
# line is the program's own and starts the board.
# Usage: command_line.sh MIVALO VERSION DATA_DIR
set -u
bin=$1
version=$2
data=$3
failed=0
export QT_QPA_PLATFORM=offscreen

# expect NAME STATUS PATTERN COMMAND...: the command exits with STATUS and its standard
# output matches the grep pattern.
expect() {
  name=$1 status=$2 pattern=$3
  shift 3
  out=$(timeout 60 "$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$status" ] || ! printf '%s\n' "$out" | grep -qE -- "$pattern"; then
    echo "FAIL $name: status $rc, output:"
    printf '%s\n' "$out" | sed 's/^/  | /'
    failed=1
  else
    echo "ok   $name"
  fi
}

expect "--version prints the version" 0 "^Mivalo $version\$" "$bin" --version
expect "-v is --version" 0 "^Mivalo $version\$" "$bin" -v
expect "--help prints the options" 0 "--version" "$bin" --help
expect "-h is --help, whatever else is given" 0 "Usage: .*mivalo" "$bin" extra -h more
expect "--version needs no display" 0 "^Mivalo $version\$" \
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$bin" --version

# Anything else starts the program: in a folder of its own with a record file, so no
# first-start warning waits for an answer, and the start-up probe ends it once drawn.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$bin" "$data"/ques.dat "$data"/*.txt "$dir"/
for _ in $(seq 30); do printf ' 0 \r\n 0 \r\n\r\n'; done >"$dir/map.dat"
expect "other arguments start the board (-hv is no -h)" 0 "^startup [0-9]+ ms\$" \
  env MIVALO_STARTUP_PROBE=1 "$dir/mivalo" extra -hv --verbose

exit $failed
