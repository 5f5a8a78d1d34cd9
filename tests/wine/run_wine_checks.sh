#!/usr/bin/env bash
# The Windows programs' checks under Wine, in a fresh prefix: the shared
# end-to-end cases with the game started under Wine, then the level tool
# (tool_checks.sh). Runs inside an X server (scripts/test-windows.sh starts
# one); each game case starts its own.
#   tests/wine/run_wine_checks.sh GAME.exe TOOL.exe LINUX_TOOL [CASE ...]
# With cases named, only those game cases run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

exe="$(realpath "$1")"
tool="$(realpath "$2")"
reference="$(realpath "$3")"
shift 3

. "$here/wine_session.sh"
trap wine_session_end EXIT
started=$SECONDS
wine_session_start
echo "wine prefix ready in $((SECONDS - started)) s"
# The prefix is booted; the cases run wine on displays of their own.
wine_server_stop

GLIDRAX_GAME_CMD="$(printf "%q %q" "$here/glidrax_wine.sh" "$exe")"
export GLIDRAX_GAME_CMD
status=0
timeout "${GLIDRAX_WINE_CHECKS_TIMEOUT:-900}" python3 "$here/run_wine_e2e.py" "$@" || status=1
if [ $# -eq 0 ]; then
  timeout 600 "$here/tool_checks.sh" "$tool" "$reference" || status=1
fi
exit $status
