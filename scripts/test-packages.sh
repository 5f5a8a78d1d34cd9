#!/usr/bin/env bash
# Builds the packages (scripts/package.sh) and checks them as installed: the
# .deb unpacked into a scratch root and played from there under Xvfb, the
# Windows zip unpacked and run under Wine, and the Windows installer run
# under Wine: installed, played from its Start-menu entry, uninstalled.
. "$(dirname "$0")/lib.sh"

started=$SECONDS
home_before=$(home_listing)
scripts/package.sh
echo "packages built in $((SECONDS - started)) s"
checked=$SECONDS
tests/package/check_deb.sh dist/glidrax_*_amd64.deb
tests/package/check_zip.sh dist/glidrax-*-win64.zip
tests/package/check_installer.sh dist/glidrax-*-win64-setup.exe
echo "installer: $(stat -c %s dist/glidrax-*-win64-setup.exe) bytes"
echo "packages checked in $((SECONDS - checked)) s"
home_unchanged "$home_before" "the package step"
