#!/usr/bin/env bash
# Cross-builds both programs for 64-bit Windows with mingw-w64, optimised and
# stripped: build-win/shell/glidrax.exe and build-win/tools/glidrax-level.exe.
#   scripts/build-windows.sh [extra cmake options...]
. "$(dirname "$0")/lib.sh"

install_deps g++-mingw-w64-x86-64

build_dir="${GLIDRAX_WIN_BUILD_DIR:-build-win}"
configure "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-s \
  -DGLIDRAX_TOOLS=ON -DGLIDRAX_TESTS=OFF -DGLIDRAX_BENCH=OFF "$@"
build "$build_dir" glidrax glidrax-level
echo "built $build_dir/shell/glidrax.exe and $build_dir/tools/glidrax-level.exe"
