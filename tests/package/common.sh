# Shared by the install and package tests: what an installed Mivalo holds, and a run of the
# installed driver as an ordinary user. Sourced; expects $app_id, $print_dir (where the print
# module goes, under the prefix) and $tmp.

# The installed files, relative to the prefix.
installed_files() {
  cat <<LIST
bin/mivalo
bin/mivalo-script
bin/mivalo-check
bin/mivalo-class
$print_dir/libmivalo-print.so
share/mivalo/ques.dat
share/mivalo/usage.txt
share/mivalo/example1.txt
share/mivalo/example2.txt
share/mivalo/example3.txt
share/mivalo/example4.txt
share/mivalo/example5.txt
share/mivalo/example6.txt
share/mivalo/en/usage.txt
share/mivalo/en/example1.txt
share/mivalo/en/example2.txt
share/mivalo/en/example3.txt
share/mivalo/en/example4.txt
share/mivalo/en/example5.txt
share/mivalo/en/example6.txt
share/mivalo/en/titles.txt
share/applications/$app_id.desktop
share/icons/hicolor/scalable/apps/$app_id.svg
share/metainfo/$app_id.metainfo.xml
share/man/man1/mivalo.1.gz
share/man/man1/mivalo-script.1.gz
share/man/man1/mivalo-check.1.gz
share/man/man1/mivalo-class.1.gz
share/man/ja/man1/mivalo.1.gz
share/man/ja/man1/mivalo-script.1.gz
share/man/ja/man1/mivalo-check.1.gz
share/doc/mivalo/copyright
share/doc/mivalo/changelog.gz
LIST
}

failed=0
fail() {
  echo "FAIL $*"
  failed=1
}
ok() { echo "ok   $*"; }

# contains NAME TEXT PATTERN: the text holds the fixed string.
contains() {
  if printf '%s\n' "$2" | grep -qF -- "$3"; then ok "$1"; else
    fail "$1: no \"$3\" in"
    printf '%s\n' "$2" | sed 's/^/  | /'
  fi
}

# Runs a command as an ordinary user: as such a user already, or as nobody under root.
as_user() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups -- "$@"
  else
    "$@"
  fi
}

# A home folder of the ordinary user, and a folder without ques.dat to start from.
make_home() {
  home=$tmp/home
  mkdir -p "$home" "$tmp/elsewhere"
  chmod 755 "$tmp"
  if [ "$(id -u)" -eq 0 ]; then chown 65534:65534 "$home"; fi
}

# Problem 1 of page 1 (x+y=5; x-y=1) solved from the keyboard: ① + ②, ③ ÷ 2, ④ into ①, ⑤ − 3.
solve_script() {
  printf '%s\n' "today 2026/05/06" start \
    "key 49 2" "char 43" "key 50 2" "char 13" \
    "key 51 2" "char 47" "char 50" "char 13" \
    "key 52 2" "key 45 0" "key 49 2" "char 13" \
    "key 53 2" "char 45" "char 51" "char 13" \
    board "file map.dat"
}
restart_script() {
  printf '%s\n' start "in frmPage show txtMap(0)" "in frmPage show lblMapFile" \
    "in frmPage click cmdOK" "key 68 2"
}

# check_installed_driver PREFIX NAME: the driver of an installed tree, started as an
# ordinary user away from any data, finds the data from its own place, keeps the records in
# the user's folder (made private), and finds them again on the next start.
check_installed_driver() {
  prefix=$1 what=$2
  make_home
  records=$home/.local/share/mivalo
  env="env -u XDG_DATA_HOME -u XDG_DATA_DIRS HOME=$home XDG_DATA_DIRS=$tmp/nowhere"
  first=$(cd "$tmp/elsewhere" && solve_script | as_user $env "$prefix/bin/mivalo-script")
  contains "$what: the first start names the user's record file" "$first" \
    "BOX warning \"確認\" \"$records/map.dat　ファイルが見つかりません\" -> OK"
  contains "$what: problem 1 from the installed ques.dat" "$first" \
    "eq 1 family=1 terms=5: x 1/1 | y 1/1 | \$ 0/1 | = 0/0 | / 5/1"
  contains "$what: solved" "$first" "eq 6 family=4 terms=5: x 0/1 | \$ 0/1 | y 1/1 | = 0/0 | / 2/1"
  contains "$what: the solve is written to the user's record file" "$first" \
    "$(printf 'FILE map.dat\n|  1 \n|  0 \n| 2026/05/06')"
  mode=$(stat -c %a "$records" 2>/dev/null)
  if [ "$mode" = 700 ]; then ok "$what: the record folder is the user's alone"; else
    fail "$what: the record folder has mode '$mode', not 700"
  fi
  again=$(cd "$tmp/elsewhere" && restart_script | as_user $env "$prefix/bin/mivalo-script")
  contains "$what: after a restart the record is there" "$again" "1)05/06  1 0 "
  contains "$what: the record window names the file" "$again" "記録の保存先：$records/map.dat"
  if printf '%s\n' "$again" | grep -q '^BOX'; then fail "$what: a box on the second start:
$again"; fi
}
