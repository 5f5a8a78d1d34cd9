#!/usr/bin/env bash
# The glidrax command's choices, against a stand-in for the game program that
# prints the folder it runs in and each argument it got: which folder it
# picks, that arguments reach the game unchanged, that it works from a moved
# tree (in a folder whose name has spaces) and through a symbolic link, and
# what it says when the campaign is gone.
#   tests/package/launcher_cases.sh ROOT    (ROOT: a .deb unpacked by dpkg-deb -x)
set -euo pipefail

scratch="$(mktemp -d /tmp/glidrax-launcher.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/moved tree"
mkdir -p "$tree"
cp -a "$1/usr" "$tree/"
cat >"$tree/usr/lib/games/glidrax/glidrax" <<'STUB'
#!/bin/sh
pwd -P
for argument in "$@"; do printf '<%s>\n' "$argument"; done
STUB
launcher="$tree/usr/games/glidrax"
campaign="$(cd "$tree/usr/share/games/glidrax" && pwd -P)"

failures=0
# expect NAME FOLDER EXPECTED-OUTPUT COMMAND...: runs COMMAND in FOLDER.
expect() {
  local name="$1" folder="$2" expected="$3" got
  shift 3
  got="$(cd "$folder" && "$@" 2>&1)" || got="$got
exit $?"
  if [ "$got" = "$expected" ]; then
    echo "PASS $name"
  else
    printf 'FAIL %s\n  expected: %s\n  got:      %s\n' "$name" "$expected" "$got"
    failures=$((failures + 1))
  fi
}

empty="$scratch/empty"
pack="$scratch/my pack"
mkdir -p "$empty" "$pack"
touch "$pack/ship.model"
pack="$(cd "$pack" && pwd -P)"

expect "no ship model here: the campaign" "$empty" "$campaign" "$launcher"
expect "a ship model here: this folder" "$pack" "$pack" "$launcher"
expect "arguments unchanged" "$empty" "$campaign
<3>
<>
<two words>
<*>
<-1>
<\$HOME>
<a'b\"c>
< lead and trail >" "$launcher" 3 "" "two words" "*" -1 '$HOME' "a'b\"c" " lead and trail "

mkdir -p "$scratch/bin"
ln -s "$launcher" "$scratch/bin/glidrax"
expect "through a symbolic link" "$empty" "$campaign
<2>" "$scratch/bin/glidrax" 2
expect "found on the PATH" "$empty" "$campaign" env PATH="$tree/usr/games:$PATH" glidrax

rm -r "$tree/usr/share/games/glidrax"
expect "campaign gone: exit 1" "$empty" "glidrax: the shipped levels are missing: $(cd "$tree/usr/games" && pwd -P)/../share/games/glidrax
exit 1" "$launcher"
expect "campaign gone, a pack still plays" "$pack" "$pack" "$launcher"

[ "$failures" -eq 0 ]
