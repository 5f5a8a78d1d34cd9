#!/usr/bin/env bash
# Builds the packages into dist/:
#   dist/glidrax_<version>_amd64.deb   from build-deb/ (Debian's games layout)
#   dist/glidrax-<version>-win64.zip   from the Windows cross build, build-win/
# Usage: scripts/package.sh [deb|zip]   (default: both)
set -euo pipefail
cd "$(dirname "$0")/.."

what="${1:-both}"
jobs="${GLIDRAX_JOBS:-8}"
mkdir -p dist

# cpack leaves its package in the build folder; dist/ gets a copy.
pack() {
  local build_dir="$1" pattern="$2"
  rm -f "$build_dir"/$pattern
  (cd "$build_dir" && cpack)
  cp "$build_dir"/$pattern dist/
}

if [ "$what" != zip ]; then
  scripts/install-deps.sh dpkg-dev file
  # Debian's hardening flags (stack protector, fortify, relro, now), as a
  # package built by Debian's own tools has them; on the command line, so a
  # configured build-deb/ takes them again. CMake reads no CPPFLAGS, so the
  # preprocessor's go in with the compiler's.
  flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
  cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" \
    -DGLIDRAX_GAMES_LAYOUT=ON -DGLIDRAX_TESTS=OFF -DGLIDRAX_BENCH=OFF
  cmake --build build-deb -j "$jobs"
  pack build-deb 'glidrax_*.deb'
fi

if [ "$what" != deb ]; then
  # glidrax-level.exe as well: its commands that need no GL build for Windows.
  scripts/build-windows.sh -DGLIDRAX_TOOLS=ON
  cmake --build "${GLIDRAX_WIN_BUILD_DIR:-build-win}" -j "$jobs"
  pack "${GLIDRAX_WIN_BUILD_DIR:-build-win}" 'glidrax-*-win64.zip'
fi
ls -l dist/
