#!/usr/bin/env bash
# Starts glidrax.exe under Wine as if it were the Linux program: same
# arguments, same standard streams, and the game's own exit code (-1 shows
# as 255). Used as GLIDRAX_GAME_CMD by the end-to-end runner:
#   GLIDRAX_GAME_CMD="tests/wine/glidrax_wine.sh build-win/shell/glidrax.exe"
# WINEPREFIX must name a prefix made by wine_session_start (wine_session.sh).
# Every run ends with the prefix's wineserver stopped, so the next run starts
# afresh on its own X display.
set -u

exe="$1"
shift
[ -n "${WINEPREFIX:-}" ] || {
  echo "glidrax_wine.sh: WINEPREFIX is not set" >&2
  exit 2
}

stop_wine() {
  timeout 20 wineserver -k >/dev/null 2>&1
  timeout 20 wineserver -w >/dev/null 2>&1
}

# In the foreground, so that a signal to this script's process group (the
# runner stops a case that way) reaches the game as well.
timeout --foreground -k 5 "${GLIDRAX_WINE_GAME_TIMEOUT:-120}" wine "$exe" "$@" &
game=$!
trap 'kill -TERM "$game" 2>/dev/null; wait "$game"; stop_wine; exit 143' TERM INT HUP
wait "$game"
code=$?
trap - TERM INT HUP
stop_wine
exit "$code"
