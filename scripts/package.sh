#!/usr/bin/env bash
# Builds the packages into dist/:
#   dist/glidrax_<version>_amd64.deb   from build-deb/ (Debian's games layout)
#   dist/glidrax-<version>-win64.zip and dist/glidrax-<version>-win64-setup.exe
#                                      from the Windows cross build, build-win/
# Usage: scripts/package.sh [deb|zip]   (zip: the Windows zip and installer; default: both)
. "$(dirname "$0")/lib.sh"

what="${1:-both}"
mkdir -p dist

# cpack leaves its packages in the build folder; dist/ gets a copy, and only
# of those just made.
pack() {
  local build_dir="$1" pattern
  shift
  for pattern in "$@"; do rm -f "$build_dir"/$pattern dist/$pattern; done
  (cd "$build_dir" && cpack)
  for pattern in "$@"; do cp "$build_dir"/$pattern dist/; done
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
  install_deps nsis
  scripts/build-windows.sh
  build build-win
  pack build-win 'glidrax-*-win64.zip' 'glidrax-*-win64-setup.exe'
fi
ls -l dist/
