#!/usr/bin/env bash
# Builds the packages (scripts/package.sh) and checks them as installed: the
# .deb unpacked into a scratch root and played from there under Xvfb, the
# Windows zip unpacked and run under Wine.
. "$(dirname "$0")/lib.sh"

started=$SECONDS
scripts/package.sh
echo "packages built in $((SECONDS - started)) s"
checked=$SECONDS
tests/package/check_deb.sh dist/glidrax_*_amd64.deb
tests/package/check_zip.sh dist/glidrax-*-win64.zip
echo "packages checked in $((SECONDS - checked)) s"
