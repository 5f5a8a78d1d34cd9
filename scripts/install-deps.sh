#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and be tested.
# Only packages that are missing are installed; needs root (or sudo).
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  googletest libgtest-dev libbenchmark-dev libfast-float-dev
  libcli11-dev libpng-dev libegl-dev libegl-mesa0 libwebp-dev libgif-dev webp
  xvfb xdotool x11-utils imagemagick
  dpkg-dev file lintian desktop-file-utils appstream man-db
  python3 clang-format shellcheck git
)
packages+=("$@")

missing=()
find_missing() {
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
}
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0
# The steps of scripts/test.sh run side by side: one installs at a time (a
# lock on this script), and each looks again at what the one before left
# missing.
exec 9<"$0"
flock 9
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
