#!/usr/bin/env bash
# The glidrax command's choices, against a stand-in for the game program that
# prints the folder it runs in, each argument it got and the menu variable
# when set: which folder it picks, what reaches the game, what it answers
# itself (--help, --version, a bad command line, a level the folder does not
# have), that it works from a moved tree (in a folder whose name has spaces)
# and through a symbolic link, and what it says when the campaign is gone.
#   tests/package/launcher_cases.sh ROOT
# ROOT: a .deb unpacked by dpkg-deb -x (Debian's games layout), or a build
# installed with DESTDIR=ROOT and the prefix /usr (either layout).
set -euo pipefail

# The three folders of the install, in the games layout or the GNU one.
if [ -e "$1/usr/games/glidrax" ]; then
  commands=usr/games program=usr/lib/games/glidrax data=usr/share/games/glidrax
else
  commands=usr/bin program=usr/libexec/glidrax data=usr/share/glidrax
fi

scratch="$(mktemp -d /tmp/glidrax-launcher.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
tree="$scratch/moved tree"
mkdir -p "$tree"
cp -a "$1/usr" "$tree/"
cat >"$tree/$program/glidrax" <<'STUB'
#!/bin/sh
pwd -P
for argument in "$@"; do printf '<%s>\n' "$argument"; done
if [ -n "${GLIDRAX_FROM_MENU+set}" ]; then echo "GLIDRAX_FROM_MENU=$GLIDRAX_FROM_MENU"; fi
STUB
launcher="$tree/$commands/glidrax"
campaign="$(cd "$tree/$data" && pwd -P)"
# The campaign's levels are numbered from 1 without a gap; how many there are
# is read from the package, never assumed.
levels="$(find "$campaign" -maxdepth 1 -name 'level*.level' | wc -l)"
[ "$levels" -ge 1 ] || { echo "FAIL no levels in the package"; exit 1; }
# The version, from the package's changelog: "glidrax (1.0.0) unstable; ...".
version="$(zcat "$1/usr/share/doc/glidrax/changelog.gz" | sed -n '1s/^glidrax (\([^)]*\)).*/\1/p')"

failures=0
# expect NAME FOLDER EXPECTED-OUTPUT COMMAND...: runs COMMAND in FOLDER; the
# output is standard output and error, then "exit N" when N is not 0.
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
holes="$scratch/holes"
bare="$scratch/bare"
mkdir -p "$empty" "$pack" "$holes" "$bare"
touch "$pack/ship.model" "$pack/level1.level"
touch "$holes/ship.model" "$holes"/level{1,2,3,5,-2,0,07,x}.level
touch "$bare/ship.model"
pack="$(cd "$pack" && pwd -P)"

expect "no ship model here: the campaign" "$empty" "$campaign" "$launcher"
expect "a ship model here: this folder" "$pack" "$pack" "$launcher"
# The level number reaches the game as written; the game reads 007 as 7 and
# 0 as 1, and so does the check for its file.
expect "a level number as written" "$empty" "$campaign
<$levels>" "$launcher" "$levels"
expect "leading zeros and a plus sign" "$empty" "$campaign
<+001>" "$launcher" +001
expect "level 0 is level 1" "$empty" "$campaign
<0>" "$launcher" 0
expect "a negative level with its file" "$holes" "$holes
<-2>" "$launcher" -2

# Levels the folder does not have: named with the ones it has, exit 255.
expect "one past the campaign" "$empty" \
  "glidrax: no level $((levels + 1)) in $campaign (levels 1 to $levels)
exit 255" "$launcher" $((levels + 1))
expect "a level in a gap" "$holes" "glidrax: no level 4 in $holes (levels -2, 1 to 3, 5)
exit 255" "$launcher" 4
expect "a pack with no levels" "$bare" "glidrax: no level 1 in $bare (no level files)
exit 255" "$launcher"

# What is not a level number never starts the game.
for bad in abc 2x "" 3.5 99999999999 "1 2"; do
  expect "not a level number: \"$bad\"" "$empty" "glidrax: \"$bad\" is neither a level number nor a folder (glidrax --help)
exit 2" "$launcher" "$bad"
done

# A folder named plays the pack in it, with its level number or without.
expect "a pack named" "$empty" "$pack" "$launcher" "$pack"
expect "a pack named, and a level" "$empty" "$holes
<3>" "$launcher" 3 "$holes"
expect "a level the named pack lacks" "$empty" "glidrax: no level 4 in $holes (levels -2, 1 to 3, 5)
exit 255" "$launcher" "$holes" 4
expect "two folders" "$empty" "glidrax: one folder only, not \"$pack\" and \"$holes\" (glidrax --help)
exit 2" "$launcher" "$pack" "$holes"
# A pack without a ship model flies the shipped one, and says so once: the
# game runs in a scratch folder of links to the pack's levels and the ship.
shipless="$scratch/shipless"
mkdir -p "$shipless"
touch "$shipless/level1.level" "$shipless/level2.level"
shipless="$(cd "$shipless" && pwd -P)"
got="$(cd "$empty" && "$launcher" "$shipless" 2>&1)" || got="$got
exit $?"
folder_line="$(head -n 1 <<<"$got")"
played="$(sed -n 2p <<<"$got")"
if [ "$folder_line" = "glidrax: $shipless has no ship.model: flying the shipped ship" ] &&
  [ "$(wc -l <<<"$got")" -eq 2 ] && [[ $played == */glidrax-pack.* ]] && [ ! -e "$played" ]; then
  echo "PASS a pack without a ship model flies the shipped one"
else
  printf 'FAIL a pack without a ship model flies the shipped one:\n%s\n' "$got"
  failures=$((failures + 1))
fi
expect "two level numbers" "$empty" "glidrax: one level number only, not \"1\" and \"2\" (glidrax --help)
exit 2" "$launcher" 1 2
expect "an unknown option" "$empty" "glidrax: unknown option \"--fullscreen\" (glidrax --help)
exit 2" "$launcher" --fullscreen

expect "--version" "$empty" "glidrax $version" "$launcher" --version
help="$(cd "$empty" && "$launcher" --help)"
for line in "Usage: glidrax [N] [DIR]" \
  "Glidrax $version: steer a ship through levels of straight walls to the finish gate." "  Up               thrust along the heading" \
  "  $campaign (levels 1 to $levels)." "Making levels: glidrax-level checks, previews, films, flies, routes and rates"; do
  if grep -qxF -- "$line" <<<"$help"; then
    echo "PASS --help: $line"
  else
    printf 'FAIL --help has no line %s:\n%s\n' "$line" "$help"
    failures=$((failures + 1))
  fi
done
expect "--help after a bad argument still helps" "$empty" "$help" "$launcher" abc -h

# The menu's start, and only that one, tells the game.
expect "--from-menu sets the menu variable" "$empty" "$campaign
<2>
GLIDRAX_FROM_MENU=1" "$launcher" --from-menu 2
expect "an inherited menu variable is dropped" "$empty" "$campaign" \
  env GLIDRAX_FROM_MENU=1 "$launcher"

mkdir -p "$scratch/bin"
ln -s "$launcher" "$scratch/bin/glidrax"
expect "through a symbolic link" "$empty" "$campaign
<2>" "$scratch/bin/glidrax" 2
expect "found on the PATH" "$empty" "$campaign" env PATH="$tree/$commands:$PATH" glidrax

# Each name opens its own manual page: the command's for the command, and
# the file format's under a name of its own.
for page in glidrax:6 glidrax-level:6 glidrax-level-file:5 glidrax-ship:5; do
  name=${page%:*} section=${page#*:}
  heading="$(man -M "$tree/usr/share/man" -P cat "$name" 2>/dev/null | head -n 1 | tr -s ' ')"
  upper="$(tr '[:lower:]' '[:upper:]' <<<"$name")"
  if [ "$heading" = "$upper($section) $( [ "$section" = 6 ] && echo Games || echo File Formats) $upper($section)" ]; then
    echo "PASS man $name opens $name($section)"
  else
    echo "FAIL man $name opens: $heading"
    failures=$((failures + 1))
  fi
done

rm -r "${tree:?}/$data"
expect "campaign gone: exit 1" "$empty" "glidrax: the shipped levels are missing: $(cd "$tree/$commands" && pwd -P)/../${data#usr/}
exit 1" "$launcher"
expect "campaign gone, a pack still plays" "$pack" "$pack" "$launcher"

[ "$failures" -eq 0 ]
