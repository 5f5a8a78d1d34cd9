#!/usr/bin/env bash
# Builds the packages into dist/:
#   dist/glidrax_<version>_amd64.deb   from build-deb/ (Debian's games layout)
#   dist/glidrax-<version>-win64.zip   from the Windows cross build, build-win/
# Usage: scripts/package.sh [deb|zip]   (default: both)
. "$(dirname "$0")/lib.sh"

what="${1:-both}"
mkdir -p dist

# cpack leaves its package in the build folder; dist/ gets a copy, and only
# the one just made.
pack() {
  local build_dir="$1" pattern="$2"
  rm -f "$build_dir"/$pattern dist/$pattern
  (cd "$build_dir" && cpack)
  cp "$build_dir"/$pattern dist/
}

if [ "$what" != zip ]; then
  install_deps
  # Debian's hardening flags (stack protector, fortify, relro, now), as a
  # package built by Debian's own tools has them; on the command line, so a
  # configured build-deb/ takes them again. CMake reads no CPPFLAGS, so the
  # preprocessor's go in with the compiler's.
  flag() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
  configure build-deb -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(flag CPPFLAGS) $(flag CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flag LDFLAGS)" \
    -DGLIDRAX_GAMES_LAYOUT=ON -DGLIDRAX_TESTS=OFF -DGLIDRAX_BENCH=OFF
  build build-deb
  pack build-deb 'glidrax_*.deb'
fi

if [ "$what" != deb ]; then
  # glidrax-level.exe as well: its commands that need no GL build for Windows.
  scripts/build-windows.sh -DGLIDRAX_TOOLS=ON
  build "${GLIDRAX_WIN_BUILD_DIR:-build-win}"
  pack "${GLIDRAX_WIN_BUILD_DIR:-build-win}" 'glidrax-*-win64.zip'
fi
ls -l dist/
