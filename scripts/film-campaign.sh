#!/usr/bin/env bash
# Makes the README's films with glidrax-level film, no X server needed:
# docs/screenshots/levelN.webp, each shipped level flown along its lesson's
# route: its proof flight, data/flights/levelN.flight, a practised player's
# flight along the level's hand route (350 px, lossy); and
# docs/screenshots/campaign.webp, the short clip at the top of the README: the
# first three levels one after the other, at 1.5 times their speed. Last it
# prints what docs/screenshots/ comes to.
#   scripts/film-campaign.sh [level ...]   (default: every shipped level)
# The tool is build/tools/glidrax-level or $GLIDRAX_LEVEL_TOOL; FILM_QUALITY
# (default 60) is the films' WebP quality.
. "$(dirname "$0")/lib.sh"

tool=$(level_tool)
quality=${FILM_QUALITY:-60}

levels=("$@")
[ ${#levels[@]} -gt 0 ] || mapfile -t levels < <(shipped_levels)

out=docs/screenshots
mkdir -p "$out"
for n in "${levels[@]}"; do
  "$tool" film "data/level$n.level" "data/flights/level$n.flight" -o "$out/level$n.webp" \
    --quality "$quality"
done

# Joins animated WebP films into one, frame by frame as webpmux lists them,
# without encoding anything again: each film starts with a whole frame.
join_films() {
  local joined=$1 film frame=0 n
  shift
  local frames=$work/frames args=$work/join.args
  mkdir -p "$frames"
  : >"$args"
  for film in "$@"; do
    # The frame rows of "webpmux -info": No.: width height alpha x y duration dispose blend ...
    while read -r n _ _ _ x y duration dispose blend _; do
      frame=$((frame + 1))
      webpmux -get frame "${n%:}" "$film" -o "$frames/$frame.webp" >/dev/null 2>&1
      [ "$dispose" = background ] && dispose=1 || dispose=0
      [ "$blend" = yes ] && blend=+b || blend=-b
      printf -- '-frame %s +%d+%d+%d+%d%s\n' "$frames/$frame.webp" "$duration" "$x" "$y" \
        "$dispose" "$blend" >>"$args"
    done < <(webpmux -info "$film" | grep -E '^ *[0-9]+:')
  done
  # Written beside its place and renamed into it whole.
  printf -- '-loop 0\n-bgcolor 255,0,0,0\n-o %s\n' "$joined.part" >>"$args"
  webpmux "$args" >/dev/null
  mv "$joined.part" "$joined"
  echo "wrote $joined: $frame frames"
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clip=()
for n in 1 2 3; do
  [ -f "data/level$n.level" ] || continue
  "$tool" film "data/level$n.level" "data/flights/level$n.flight" -o "$work/clip$n.webp" \
    --quality "$quality" --speed 1.5
  clip+=("$work/clip$n.webp")
done
join_films "$out/campaign.webp" "${clip[@]}"
du -ch "$out" | tail -n 1
