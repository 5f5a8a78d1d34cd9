#!/usr/bin/env bash
# Makes the shipped campaign's proof flights, pictures and films again, after
# a change to the ship, its flight or the pilots (docs/architecture.md):
#   1. builds glidrax-level (Release, in build/);
#   2. flies each level's proof flight again, data/flights/levelN.flight: the
#      practised rung's first trial that reaches the gate along the level's own
#      hand route (its "# route:" line), its comment lines kept, and replays
#      it to the gate with fly. Each new flight is written beside the old one
#      and only when every level has one are they all renamed into place: a
#      level that no practised trial clears leaves every flight as it was;
#   3. draws the README's pictures (scripts/preview-campaign.sh) and films
#      (scripts/film-campaign.sh) from the new flights.
#   scripts/remake-campaign.sh [level ...]   (default: every shipped level)
# Then see how the campaign rates now: build/tools/glidrax-level rate
# --campaign data, against the README's table and the campaign's tests.
. "$(dirname "$0")/lib.sh"

levels=("$@")
[ ${#levels[@]} -gt 0 ] || mapfile -t levels < <(shipped_levels)
for n in "${levels[@]}"; do
  if [ ! -f "data/level$n.level" ] || [ ! -f "data/flights/level$n.flight" ]; then
    echo "remake-campaign.sh: level $n has no data/level$n.level or data/flights/level$n.flight" >&2
    exit 2
  fi
done

install_deps
configure_preset release
build build glidrax-level
export GLIDRAX_LEVEL_TOOL=build/tools/glidrax-level
tool=$GLIDRAX_LEVEL_TOOL

# The new flights, until they are renamed into place; never left behind.
pending=()
discard() { [ ${#pending[@]} -eq 0 ] || rm -f "${pending[@]}"; }
trap discard EXIT
trap 'exit 130' INT TERM HUP

failed=()
for n in "${levels[@]}"; do
  flight=data/flights/level$n.flight
  # A copy of the old file first: route keeps the comments of the file it
  # replaces, and reads the hand route from it.
  cp "$flight" "$flight.new"
  pending+=("$flight.new")
  if "$tool" route "data/level$n.level" -o "$flight.new" --pilot practised \
    --along "$flight.new" && "$tool" fly "data/level$n.level" "$flight.new" >/dev/null; then
    echo "flew level $n"
  else
    failed+=("$n")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "remake-campaign.sh: no practised flight to the gate of level ${failed[*]};" \
    "every proof flight is left as it was" >&2
  exit 1
fi
for n in "${levels[@]}"; do
  mv "data/flights/level$n.flight.new" "data/flights/level$n.flight"
done
pending=()
echo "wrote ${#levels[@]} proof flights in data/flights/"

scripts/preview-campaign.sh "${levels[@]}"
scripts/film-campaign.sh "${levels[@]}"
