#!/usr/bin/env bash
# Builds the game for a browser with Debian's Emscripten and lays out the
# page folder: dist/glidrax-web/index.html, one self-contained file (the
# wasm, the campaign and the ship inside it) that any static file server, or
# file://, serves as it is. Nothing is downloaded, at build time or later.
# Usage: scripts/build-web.sh [cmake option...]   (the preset web: build-web/)
. "$(dirname "$0")/lib.sh"

install_deps emscripten nodejs
# Debian's node does not look in /usr/share/nodejs, where Emscripten's own
# JavaScript tools find their modules (acorn, ...); the preset says so too.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

if [ $# -eq 0 ]; then
  workflow web
else
  cmake --preset web "$@" >/dev/null
  cmake --build --preset web
fi

out=dist/glidrax-web
mkdir -p "$out"
cp build-web/web/index.html "$out/index.html.part"
mv "$out/index.html.part" "$out/index.html"
echo "$out/index.html ($(du -k "$out/index.html" | cut -f1) KB)"
