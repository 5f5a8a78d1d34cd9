#!/usr/bin/env bash
# Checks the Windows installer as a player runs it, under Wine (see
# installer_game.py), in an X server and a fresh Wine prefix of its own.
#   tests/package/check_installer.sh dist/glidrax-<version>-win64-setup.exe
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
setup="$(realpath "$1")"

if [ -z "${GLIDRAX_SETUP_IN_XVFB:-}" ]; then
  GLIDRAX_SETUP_IN_XVFB=1 exec timeout 900 \
    xvfb-run -a -s "-screen 0 1024x768x24 +extension GLX -noreset" "$0" "$setup"
fi

. "$here/../wine/wine_session.sh"
trap wine_session_end EXIT
wine_session_start

# The prefix is booted; the case runs wine on a display of its own.
timeout 20 wineserver -k >/dev/null 2>&1 || true
timeout 20 wineserver -w >/dev/null 2>&1 || true
timeout 600 python3 "$here/installer_game.py" "$setup" "$here/../.."
