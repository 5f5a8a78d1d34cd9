#!/usr/bin/env bash
# Checks the Windows installer as a player runs it, under Wine (see
# installer_game.py), in an X server and a fresh Wine prefix of its own.
#   tests/package/check_installer.sh dist/glidrax-<version>-win64-setup.exe
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
setup="$(realpath "$1")"

exec timeout 900 python3 "$here/../support/x_display.py" run \
  "$here/../wine/in_fresh_prefix.sh" 600 python3 "$here/installer_game.py" "$setup" "$here/../.."
