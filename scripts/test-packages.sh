#!/usr/bin/env bash
# Builds the packages (scripts/package.sh) and checks them as installed: the
# .deb unpacked into a scratch root and played from there under Xvfb, the
# Windows zip unpacked and run under Wine, and the Windows installer run
# under Wine: installed, played from its Start-menu entry, uninstalled.
# The checks of one kind of package run side by side, each in an X server
# and a Wine prefix of its own.
#   scripts/test-packages.sh [deb|zip]   (zip: the Windows zip and installer; default: both)
. "$(dirname "$0")/lib.sh"

what="${1:-both}"
started=$SECONDS
home_before=$(home_listing)
scripts/package.sh "$what"
echo "packages built in $((SECONDS - started)) s"

checked=$SECONDS
# Each check's output is shown whole once it ends.
logs=$(mktemp -d /tmp/glidrax-package-checks.XXXXXX)
trap 'rm -rf "$logs"' EXIT
checks=() pids=()
check() {
  local name
  name=$(basename "$1" .sh)
  "$@" >"$logs/$name.log" 2>&1 &
  checks+=("$name")
  pids+=($!)
}
if [ "$what" != zip ]; then
  check tests/package/check_deb.sh dist/glidrax_*_amd64.deb
fi
if [ "$what" != deb ]; then
  check tests/package/check_zip.sh dist/glidrax-*-win64.zip
  check tests/package/check_installer.sh dist/glidrax-*-win64-setup.exe
  echo "installer: $(stat -c %s dist/glidrax-*-win64-setup.exe) bytes"
fi
status=0
for i in "${!checks[@]}"; do
  log=$logs/${checks[$i]}.log
  if wait "${pids[$i]}"; then
    cat "$log"
  else
    status=1
    cat "$log"
    echo "FAILED: ${checks[$i]}"
  fi
done
echo "packages checked in $((SECONDS - checked)) s"
home_unchanged "$home_before" "the package step"
exit $status
