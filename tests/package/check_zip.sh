#!/usr/bin/env bash
# Checks the Windows zip as a player gets it, under Wine (see
# unpacked_zip_game.py), in an X server and a throw-away Wine prefix of its own.
#   tests/package/check_zip.sh dist/glidrax-<version>-win64.zip
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
zip="$(realpath "$1")"

exec timeout 600 python3 "$here/../support/x_display.py" run \
  "$here/../wine/in_fresh_prefix.sh" 300 python3 "$here/unpacked_zip_game.py" "$zip"
