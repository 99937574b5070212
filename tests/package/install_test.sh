#!/bin/sh
# cmake --install: the standard layout under DESTDIR, and a prefix that still works after
# it has been moved (no installed path is compiled in).
# Usage: install_test.sh BUILD_DIR APP_ID VERSION PRINT_DIR
set -u
build=$1 app_id=$2 version=$3 print_dir=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
. "$(dirname "$0")/common.sh"

DESTDIR=$tmp/stage cmake --install "$build" --prefix /usr >/dev/null || fail "cmake --install"
for f in $(installed_files); do
  [ -f "$tmp/stage/usr/$f" ] || fail "not installed: /usr/$f"
done
for f in bin/mivalo bin/mivalo-script bin/mivalo-check bin/mivalo-class; do
  [ -x "$tmp/stage/usr/$f" ] || fail "not executable: /usr/$f"
done
outside=$(find "$tmp/stage" -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside" ] || fail "installed outside the prefix: $outside"
unknown=$(cd "$tmp/stage/usr" && find . -type f | sed 's|^\./||' | sort |
  comm -23 - "$(installed_files | sort >"$tmp/list"; echo "$tmp/list")")
[ -z "$unknown" ] || fail "installed but not listed: $unknown"
[ $failed -eq 0 ] && ok "the standard layout under DESTDIR"
contains "the metainfo names release $version" "$(cat "$tmp/stage/usr/share/metainfo/$app_id.metainfo.xml")" \
  "<release version=\"$version\""
contains "the manual page names version $version" \
  "$(gzip -dc "$tmp/stage/usr/share/man/man1/mivalo.1.gz")" "\"Mivalo $version\""

cmake --install "$build" --prefix "$tmp/first" >/dev/null || fail "cmake --install --prefix"
mv "$tmp/first" "$tmp/moved"
check_installed_driver "$tmp/moved" "a moved prefix"
exit $failed
