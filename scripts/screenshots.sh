#!/usr/bin/env bash
# Makes the README's screenshots: runs the built game on an X server of its
# own (Xvfb, software GL), one level at a time, holds Up and Left for a moment
# so that both exhaust cones show, and writes docs/screenshots/levelN.png,
# cropped to the 700 x 700 window; then docs/screenshots/ship.png, the ship
# close up in a level of its own drawn ten times larger.
#   scripts/screenshots.sh [level ...]   (default: every shipped level)
# The game is build/shell/glidrax, or build-game/shell/glidrax, or $GLIDRAX_GAME.
. "$(dirname "$0")/lib.sh"
root=$PWD

game=${GLIDRAX_GAME:-}
if [ -z "$game" ]; then
  for candidate in build/shell/glidrax build-game/shell/glidrax; do
    if [ -x "$candidate" ]; then
      game=$root/$candidate
      break
    fi
  done
fi
if [ -z "$game" ] || [ ! -x "$game" ]; then
  echo "screenshots.sh: no built game found; build it first or set GLIDRAX_GAME" >&2
  exit 1
fi

# On a display of our own, so that nothing else on the screen ends up in the picture.
if [ -z "${GLIDRAX_SCREENSHOT_DISPLAY:-}" ]; then
  exec env GLIDRAX_SCREENSHOT_DISPLAY=1 GLIDRAX_GAME="$game" \
    xvfb-run -a -s "$(xvfb_args)" "$root/scripts/screenshots.sh" "$@"
fi

levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
  for ((n = 1; ; n++)); do
    [ -f "data/level$n.level" ] || break
    levels+=("$n")
  done
fi

title=$(game_title)
out=$root/docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cp data/ship.model data/level*.level "$work"/
export LIBGL_ALWAYS_SOFTWARE=1

# Runs the game in folder $1 on level $2 and writes the picture to $3.
capture() {
  (cd "$1" && exec "$game" "$2") &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title" | head -n 1 || true)
  if [ -z "$window" ]; then
    echo "screenshots.sh: level $2: the game window did not appear" >&2
    exit 1
  fi
  xdotool mousemove 350 350
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  sleep 1
  xdotool keydown Up Left
  sleep 0.3
  import -window root -crop 700x700+0+0 +repage -strip "$3"
  xdotool keyup Up Left
  xdotool key Escape
  if ! timeout 10 tail --pid="$game_pid" -f /dev/null; then
    echo "screenshots.sh: level $2: the game did not close on Escape" >&2
    exit 1
  fi
  wait "$game_pid" || true
  game_pid=""
}

for n in "${levels[@]}"; do
  capture "$work" "$n" "$out/level$n.png"
  echo "wrote docs/screenshots/level$n.png"
done

# The close-up: a level of scale 10 (the ship ten times its size in the
# campaign), no walls, the gate far outside the view.
mkdir "$work/closeup"
cp data/ship.model "$work/closeup"/
printf '10\n0 0.5\n0\ngate\n50 50 51 50\n' >"$work/closeup/level1.level"
capture "$work/closeup" 1 "$work/closeup.png"
convert "$work/closeup.png" -crop 360x360+170+154 +repage -strip "$out/ship.png"
echo "wrote docs/screenshots/ship.png"
