#!/usr/bin/env bash
# Cross-builds both programs for 64-bit Windows with mingw-w64, optimised and
# stripped: build-win/shell/glidrax.exe and build-win/tools/glidrax-level.exe
# (the preset windows of CMakePresets.json).
#   scripts/build-windows.sh [extra cmake options...]
. "$(dirname "$0")/lib.sh"

install_deps g++-mingw-w64-x86-64

if [ $# -eq 0 ]; then
  workflow windows
else
  cmake --preset windows "$@" >/dev/null
  cmake --build --preset windows
fi
echo "built build-win/shell/glidrax.exe and build-win/tools/glidrax-level.exe"
