#!/usr/bin/env bash
# Checks the .deb as installed, never the build tree: unpacked into a scratch
# root (dpkg-deb -x, so nothing is installed on the machine), its menu entry,
# software-centre metadata and icons are validated, lintian judges the
# package (an error fails, warnings are shown), and the game is played from
# the unpacked tree under Xvfb.
#   tests/package/check_deb.sh dist/glidrax_<version>_amd64.deb
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
deb="$(realpath "$1")"

root="$(mktemp -d /tmp/glidrax-deb.XXXXXX)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
for size in 256x256 64x64 48x48; do
  got="$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/$size/apps/glidrax.png")"
  [ "$got" = "$size" ] || { echo "FAIL the $size icon is $got"; exit 1; }
done
echo "PASS menu entry, metainfo and icons"

lintian --fail-on error --display-level '>=warning' "$deb"
echo "PASS lintian: no errors"

"$here/launcher_cases.sh" "$root"
python3 "$here/installed_game.py" "$root"
