#!/bin/sh
# The Debian package: its control fields and contents, its programs run from where dpkg
# puts them (unpacked into a scratch root), and lintian's verdict when lintian is there.
# Usage: package_test.sh BUILD_DIR APP_ID VERSION PRINT_DIR
set -u
build=$1 app_id=$2 version=$3 print_dir=$4
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
. "$(dirname "$0")/common.sh"
for tool in cpack dpkg-deb; do
  command -v $tool >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack"; exit 1; }
deb=$(ls "$tmp"/out/mivalo_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { fail "no mivalo_${version}_*.deb made"; exit 1; }
ok "cpack made $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = mivalo ] || fail "Package is not mivalo"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version is not $version"
[ "$(dpkg-deb -f "$deb" Section)" = education ] || fail "Section is not education"
depends=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 qt6-qpa-plugins qt6-wayland \
  fonts-ipafont-gothic fonts-ipafont-mincho libc6; do
  printf '%s\n' "$depends" | tr ',' '\n' | grep -qE "^ *$p( |\$)" || fail "Depends lacks $p: $depends"
done
twice=$(printf '%s\n' "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sort | uniq -d)
[ -z "$twice" ] || fail "Depends names a package twice: $twice"
listing=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in $(installed_files); do
  printf '%s\n' "$listing" | grep -qxF "./usr/$f" || fail "not in the package: /usr/$f"
done
[ $failed -eq 0 ] && ok "control fields and contents"

dpkg-deb -x "$deb" "$tmp/root"
chmod -R a-w "$tmp/root/usr"
check_installed_driver "$tmp/root/usr" "the package"

# The window program of the package finds the same data and records: the start-up probe
# ends it once the first problem is drawn, and any message box would keep it from there.
probe=$(cd "$tmp/elsewhere" && as_user env -u XDG_DATA_HOME HOME="$home" \
  XDG_DATA_DIRS="$tmp/nowhere" QT_QPA_PLATFORM=offscreen MIVALO_STARTUP_PROBE=1 \
  timeout 60 "$tmp/root/usr/bin/mivalo" 2>&1)
contains "the installed mivalo starts with its data and the user's records" "$probe" "startup "

if command -v lintian >/dev/null; then
  # Errors and warnings alike fail it; lintian's notes are left to the reader.
  tags=$(lintian --no-tag-display-limit "$deb" 2>/dev/null | grep -E '^[EW]: ')
  [ -z "$tags" ] || fail "lintian:
$tags"
  [ -n "$tags" ] || ok "lintian finds no error and no warning"
else
  echo "lintian is not installed: not run"
fi
exit $failed
