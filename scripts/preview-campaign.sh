#!/usr/bin/env bash
# Makes the README's pictures with glidrax-level preview, no X server needed:
# docs/screenshots/levelN.png, the first frame of each shipped level with Up
# and Left held so that both exhaust cones show; then docs/screenshots/ship.png,
# the ship close up in a level of its own drawn ten times larger.
#   scripts/preview-campaign.sh [level ...]   (default: every shipped level)
# The tool is build/tools/glidrax-level or $GLIDRAX_LEVEL_TOOL.
. "$(dirname "$0")/lib.sh"

tool=$(level_tool)

levels=("$@")
[ ${#levels[@]} -gt 0 ] || mapfile -t levels < <(shipped_levels)

out=docs/screenshots
mkdir -p "$out"
for n in "${levels[@]}"; do
  "$tool" preview "data/level$n.level" --keys UL -o "$out/level$n.png"
  echo "wrote $out/level$n.png"
done

# The close-up: a level of scale 10 (the ship ten times its size in the
# campaign), no walls, the gate far outside the view.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '10\n0 0.5\n0\ngate\n50 50 51 50\n' >"$work/closeup.level"
"$tool" preview "$work/closeup.level" --ship data/ship.model --keys UL -o "$work/closeup.png"
# Written beside its place and renamed into it, as the tool writes its own.
convert "$work/closeup.png" -crop 360x360+170+154 +repage -strip "PNG:$out/ship.png.part"
mv "$out/ship.png.part" "$out/ship.png"
echo "wrote $out/ship.png"
