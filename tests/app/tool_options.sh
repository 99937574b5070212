#!/bin/sh
# The command-line options of mivalo-check and mivalo-script, one row each: --help on
# standard output with status 0, --version, and an unknown option, a missing argument or
# one file too many a usage error on standard error with status 2.
# Usage: tool_options.sh MIVALO_CHECK MIVALO_SCRIPT VERSION [MIVALO_CLASS]
set -u
check=$1 script=$2 version=$3 class=${4:-}
failed=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Rows: tool | arguments | status | the stream that speaks | a grep pattern of it. The other
# stream stays empty.
while IFS='|' read -r tool args status stream pattern; do
  [ -n "$tool" ] || continue
  case $tool in check) bin=$check ;; script) bin=$script ;; class) bin=$class ;; esac
  [ -n "$bin" ] || continue
  # shellcheck disable=SC2086 # the arguments split at blanks
  (cd "$tmp" && timeout 60 "$bin" $args </dev/null >"$tmp/out" 2>"$tmp/err")
  rc=$?
  if [ "$stream" = out ]; then said=$tmp/out quiet=$tmp/err; else said=$tmp/err quiet=$tmp/out; fi
  if [ "$rc" -ne "$status" ] || ! grep -qE -- "$pattern" "$said" || [ -s "$quiet" ]; then
    echo "FAIL mivalo-$tool $args: status $rc (want $status), stdout and stderr:"
    sed 's/^/  out| /' "$tmp/out"
    sed 's/^/  err| /' "$tmp/err"
    failed=1
  else
    echo "ok   mivalo-$tool $args"
  fi
done <<ROWS
check|--help|0|out|^使い方: mivalo-check
check|-h|0|out|--version
check|--version|0|out|^mivalo-check \(Mivalo\) $version\$
check|-v|0|out|^mivalo-check \(Mivalo\) $version\$
check|--frobnicate|2|err|^使い方: mivalo-check
check|-x|2|err|^使い方: mivalo-check
check|a.dat b.dat|2|err|^使い方: mivalo-check
check|-- --help|2|err|--help
script|--help|0|out|^usage: mivalo-script
script|-h|0|out|--version
script|--version|0|out|^mivalo-script \(Mivalo\) $version\$
script|-v|0|out|^mivalo-script \(Mivalo\) $version\$
script|--frobnicate|2|err|^usage: mivalo-script
script|--dir|2|err|^usage: mivalo-script
script|a.script b.script|2|err|^usage: mivalo-script
class|--help|0|out|^使い方: mivalo-class
class|--version|0|out|^mivalo-class \(Mivalo\) $version\$
class|--page 7 x|2|err|^使い方: mivalo-class
class|--frobnicate|2|err|^使い方: mivalo-class
class||2|err|^使い方: mivalo-class
ROWS
exit $failed
