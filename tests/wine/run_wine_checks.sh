#!/usr/bin/env bash
# The Windows program's end-to-end checks: a fresh Wine prefix, then the
# shared end-to-end cases with the game started under Wine. Runs inside an
# X server (scripts/test-windows.sh starts one); each case starts its own.
#   tests/wine/run_wine_checks.sh /abs/path/glidrax.exe [CASE ...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

exe="$(realpath "$1")"
shift

. "$here/wine_session.sh"
trap wine_session_end EXIT
started=$SECONDS
wine_session_start
echo "wine prefix ready in $((SECONDS - started)) s"
# The prefix is booted; the cases run wine on displays of their own.
timeout 20 wineserver -k >/dev/null 2>&1 || true
timeout 20 wineserver -w >/dev/null 2>&1 || true

GLIDRAX_GAME_CMD="$(printf "%q %q" "$here/glidrax_wine.sh" "$exe")"
export GLIDRAX_GAME_CMD
timeout "${GLIDRAX_WINE_CHECKS_TIMEOUT:-900}" python3 "$here/run_wine_e2e.py" "$@"
