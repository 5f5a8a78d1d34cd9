#!/usr/bin/env bash
# The browser build checked as a player meets it: builds the page
# (scripts/build-web.sh) and the native programs it is measured against,
# then runs tests/web/web_test.py: the page in a headless Chromium on
# SwiftShader through selenium (pictures against glidrax-level preview, keys,
# level packs, endings) and the proof flights replayed by the wasm build in
# node against the native build, and the page's pure scripts under node's own
# test runner (a few minutes once built).
. "$(dirname "$0")/lib.sh"

install_deps emscripten nodejs node-jszip chromium chromium-driver python3-selenium
configure build -DCMAKE_BUILD_TYPE=Release
build build glidrax glidrax-level flight_replay
scripts/build-web.sh

node --test tests/web/page/

# Debian's selenium is for Debian's Python.
/usr/bin/python3 tests/web/web_test.py --page dist/glidrax-web/index.html \
  --tool build/tools/glidrax-level --game build/shell/glidrax \
  --replay build/tests/web/flight_replay --wasm-replay build-web/tests/web/flight_replay.js

# The studio's editor: its pure parts in node's own test runner, then the
# page in Chromium (drawing, history, findings, files, the link, bad input).
node --test tests/web/studio/
/usr/bin/python3 tests/web/studio_test.py --page dist/glidrax-web/studio.html \
  --tool build/tools/glidrax-level
# The studio's engine: its rating against rate's own JSON, flying the level
# and back, the pages' sizes, a served page that fetches nothing.
/usr/bin/python3 tests/web/studio_engine_test.py --page dist/glidrax-web/studio.html \
  --game-page dist/glidrax-web/index.html --tool build/tools/glidrax-level
