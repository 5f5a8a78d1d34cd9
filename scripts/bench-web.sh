#!/usr/bin/env bash
# The browser build's figures (bench/web_page.py): the page folder's size,
# the time to the first frame in headless Chromium on software GL and the
# caption's frame rate, for both builds of the message loop (a turn per
# animation frame, and Asyncify), beside the native game's under Xvfb; then
# the level studio's rating of level 9 (5 rungs x 50 trials) in the page's
# Web Workers, beside glidrax-level rate natively (bench/studio_rate.py), and
# the studio's load in fresh browsers (bench/studio_load.py).
# Usage: scripts/bench-web.sh [runs]   (default 5)
. "$(dirname "$0")/lib.sh"

install_deps emscripten nodejs chromium chromium-driver python3-selenium
configure_preset release
build build glidrax glidrax-level
scripts/build-web.sh >/dev/null

workflow web-asyncify
mkdir -p build-web-asyncify/page
cp build-web-asyncify/web/index.html build-web-asyncify/page/index.html

/usr/bin/python3 bench/web_page.py build/shell/glidrax data "${1:-5}" \
  "main loop=dist/glidrax-web" "Asyncify=build-web-asyncify/page"

/usr/bin/python3 bench/studio_rate.py dist/glidrax-web/studio.html build/tools/glidrax-level \
  data/level9.level "${1:-5}"

/usr/bin/python3 bench/studio_load.py "${1:-5}" studio=dist/glidrax-web/studio.html
