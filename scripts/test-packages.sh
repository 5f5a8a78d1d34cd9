#!/usr/bin/env bash
# Builds the packages (scripts/package.sh) and checks them as installed: the
# .deb unpacked into a scratch root and played from there under Xvfb, the
# Windows zip unpacked and run under Wine, and the Windows installer run
# under Wine: installed, played from its Start-menu entry, uninstalled.
# The checks run side by side, each in an X server (and a Wine prefix) of
# its own.
#   scripts/test-packages.sh [deb|zip]   (zip: the Windows zip and installer; default: both)
. "$(dirname "$0")/lib.sh"

what="${1:-both}"
started=$SECONDS
home_before=$(home_listing)
scripts/package.sh "$what"
echo "packages built in $((SECONDS - started)) s"

checked=$SECONDS
status=0
if [ "$what" != zip ]; then
  beside "the .deb" tests/package/check_deb.sh dist/glidrax_*_amd64.deb
fi
if [ "$what" != deb ]; then
  echo "installer: $(stat -c %s dist/glidrax-*-win64-setup.exe) bytes"
  beside "the Windows zip" tests/package/check_zip.sh dist/glidrax-*-win64.zip
  beside "the Windows installer" tests/package/check_installer.sh dist/glidrax-*-win64-setup.exe
fi
beside_wait || status=1
echo "packages checked in $((SECONDS - checked)) s"
home_unchanged "$home_before" "the package step"
exit $status
