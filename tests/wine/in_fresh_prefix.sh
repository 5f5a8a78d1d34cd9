#!/usr/bin/env bash
# Runs a check in a throw-away Wine prefix of its own, booted first and
# removed whatever happens, with at most SECONDS for the check itself:
#   tests/wine/in_fresh_prefix.sh SECONDS COMMAND [ARGUMENT...]
# Run it on an X server (tests/support/x_display.py run).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
limit=$1
shift

. "$here/wine_session.sh"
trap wine_session_end EXIT
wine_session_start

# The prefix is booted; the check runs wine on a display of its own.
wine_server_stop
timeout "$limit" "$@"
