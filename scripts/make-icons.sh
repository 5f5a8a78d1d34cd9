#!/usr/bin/env bash
# Makes the menu icons (packaging/icons/NxN/glidrax.png) from the game's own
# picture of the ship, and from the largest of them the Windows programs'
# icon (packaging/windows/glidrax.ico, at 256, 48, 32 and 16 px). Run again when
# docs/screenshots/ship.png changes; the icons are committed, so building
# the packages needs no ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh imagemagick
for size in 256 64 48; do
  mkdir -p "packaging/icons/${size}x${size}"
  # The black sky becomes transparent; the ship, cut to its own extent,
  # sits in the middle of a square canvas.
  convert docs/screenshots/ship.png -fuzz 2% -transparent black -trim +repage \
    -resize "${size}x${size}" -background none -gravity center \
    -extent "${size}x${size}" -strip "PNG32:packaging/icons/${size}x${size}/glidrax.png"
done
# One icon file holds every size Explorer and the Start menu ask for.
mkdir -p packaging/windows
convert packaging/icons/256x256/glidrax.png -strip \
  \( -clone 0 -resize 48x48 \) \( -clone 0 -resize 32x32 \) \( -clone 0 -resize 16x16 \) \
  packaging/windows/glidrax.ico
