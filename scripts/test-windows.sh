#!/usr/bin/env bash
# Cross-builds the Windows program and runs its checks under Wine inside Xvfb:
# the program's form (GUI, system DLLs only), then the end-to-end cases.
#   scripts/test-windows.sh [CASE ...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh g++-mingw-w64-x86-64 wine64 python3
started=$SECONDS
scripts/build-windows.sh
exe="$PWD/${GLIDRAX_WIN_BUILD_DIR:-build-win}/shell/glidrax.exe"
echo "glidrax.exe: $(stat -c %s "$exe") bytes"

tests/wine/check_exe.sh "$exe"
timeout 1200 \
  xvfb-run -a -s "-screen 0 1024x768x24 +extension GLX -noreset" \
  tests/wine/run_wine_checks.sh "$exe" "$@"
echo "Windows build and checks took $((SECONDS - started)) s"
