#!/usr/bin/env bash
# Prints the frame rates the caption of glidrax.exe shows under Wine, for a
# level of the shipped data folder, over a few seconds; then ends the game
# with Escape. Runs inside an X server; makes its own Wine prefix.
#   tests/wine/caption_fps.sh /abs/path/glidrax.exe [level] [seconds]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exe="$(realpath "$1")"
level="${2:-1}"
seconds="${3:-8}"
title="$(python3 "$here/../support/x_display.py" title)"

. "$here/wine_session.sh"
folder="$(mktemp -d /tmp/glidrax-fps.XXXXXX)"
game=""
finish() {
  [ -n "$game" ] && kill -TERM "$game" 2>/dev/null && wait "$game" 2>/dev/null
  wine_session_end
  rm -rf "$folder"
}
trap finish EXIT
wine_session_start
cp "$here"/../../data/*.level "$here"/../../data/ship.model "$folder"/

cd "$folder"
"$here/glidrax_wine.sh" "$exe" "$level" 2>"$folder/stderr" &
game=$!
window="$(timeout 30 xdotool search --sync --onlyvisible --name "^$title" | head -1)"
xdotool mousemove 350 350
rates=()
for _ in $(seq "$seconds"); do
  sleep 1
  caption="$(xdotool getwindowname "$window")"
  [[ "$caption" == *FPS:* ]] && rates+=("${caption##*FPS:}")
done
xdotool key Escape
wait "$game" && game=""
echo "caption FPS under Wine, level $level, once a second: ${rates[*]}"
