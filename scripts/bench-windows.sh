#!/usr/bin/env bash
# Figures of the Windows program: the size of glidrax.exe and the frame rate
# its caption shows under Wine (inside Xvfb, llvmpipe) for a shipped level.
#   scripts/bench-windows.sh [level] [seconds]
. "$(dirname "$0")/lib.sh"

install_deps g++-mingw-w64-x86-64 wine64
scripts/build-windows.sh >/dev/null
exe="$PWD/build-win/shell/glidrax.exe"
echo "glidrax.exe: $(stat -c %s "$exe") bytes"
timeout 300 python3 tests/support/x_display.py run \
  env LIBGL_ALWAYS_SOFTWARE=1 tests/wine/caption_fps.sh "$exe" "$@"
