#!/usr/bin/env bash
# Cross-builds the Windows program and runs its checks under Wine inside Xvfb:
# the program's form (GUI, system DLLs only), then the end-to-end cases.
#   scripts/test-windows.sh [CASE ...]
. "$(dirname "$0")/lib.sh"

install_deps g++-mingw-w64-x86-64 wine64
started=$SECONDS
scripts/build-windows.sh
exe="$PWD/${GLIDRAX_WIN_BUILD_DIR:-build-win}/shell/glidrax.exe"
echo "glidrax.exe: $(stat -c %s "$exe") bytes"

tests/wine/check_exe.sh "$exe"
timeout 1200 \
  xvfb-run -a -s "$(xvfb_args)" \
  tests/wine/run_wine_checks.sh "$exe" "$@"
echo "Windows build and checks took $((SECONDS - started)) s"
