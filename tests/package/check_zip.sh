#!/usr/bin/env bash
# Checks the Windows zip as a player gets it, under Wine (see
# unpacked_zip_game.py), in an X server and a throw-away Wine prefix of its own.
#   tests/package/check_zip.sh dist/glidrax-<version>-win64.zip
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
zip="$(realpath "$1")"

if [ -z "${GLIDRAX_ZIP_IN_XVFB:-}" ]; then
  GLIDRAX_ZIP_IN_XVFB=1 exec timeout 600 \
    python3 "$here/../support/x_display.py" run "$0" "$zip"
fi

. "$here/../wine/wine_session.sh"
trap wine_session_end EXIT
wine_session_start

# The prefix is booted; the case runs wine on a display of its own.
wine_server_stop
timeout 300 python3 "$here/unpacked_zip_game.py" "$zip"
