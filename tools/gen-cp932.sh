#!/bin/sh
# Regenerates ui/cp932_table.inc from this machine's glibc iconv (tools/gen-cp932.cpp).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"${CXX:-c++}" -std=c++20 -O2 -Wall -Wextra -o "$tmp/gen-cp932" "$root/tools/gen-cp932.cpp"
"$tmp/gen-cp932" >"$tmp/cp932_table.inc"
clang-format --style=file:"$root/.clang-format" "$tmp/cp932_table.inc" >"$root/ui/cp932_table.inc"
