#!/usr/bin/env bash
# The browser build checked as a player meets it: builds the page
# (scripts/build-web.sh) and the native programs it is measured against,
# then runs tests/web/web_test.py: the page in a headless Chromium on
# SwiftShader through selenium (pictures against glidrax-level preview, keys,
# level packs, endings) and the proof flights replayed by the wasm build in
# node against the native build, and the page's pure scripts under node's own
# test runner; then the keys, the caption and the ending again on the page
# built with WinMain's message loop kept whole through Asyncify (the preset
# web-asyncify); then the level studio (a few minutes once built).
. "$(dirname "$0")/lib.sh"

install_deps emscripten nodejs node-jszip chromium chromium-driver python3-selenium
release_build glidrax glidrax-level flight_replay
scripts/build-web.sh

node --test tests/web/page/

# Debian's selenium is for Debian's Python. Chromium keeps its profile, crash
# reports and caches in a home: the run's own (tests/support/scratch_home.py).
in_scratch_home() {
  GLIDRAX_VIEW_FIGURES=$PWD/build/tests/support/view_figures.json \
    /usr/bin/python3 tests/support/scratch_home.py /usr/bin/python3 "$@"
}
web_test() {
  in_scratch_home "$PWD/tests/web/web_test.py" \
    --page "$PWD/$1" --tool "$PWD/build/tools/glidrax-level" --game "$PWD/build/shell/glidrax" \
    --replay "$PWD/build/tests/web/flight_replay" \
    --wasm-replay "$PWD/build-web/tests/web/flight_replay.js" "${@:2}"
}
web_test dist/glidrax-web/index.html

workflow web-asyncify
web_test build-web-asyncify/web/index.html KeysTest CaptionTest EndingTest

# The studio's editor: its pure parts in node's own test runner, then the
# page in Chromium (drawing, history, findings, files, the link, bad input).
node --test tests/web/studio/
in_scratch_home "$PWD/tests/web/studio_test.py" --page "$PWD/dist/glidrax-web/studio.html" \
  --tool "$PWD/build/tools/glidrax-level"
# The studio's engine: its rating against rate's own JSON, flying the level
# and back, the pages' sizes, a served page that fetches nothing.
in_scratch_home "$PWD/tests/web/studio_engine_test.py" \
  --page "$PWD/dist/glidrax-web/studio.html" --game-page "$PWD/dist/glidrax-web/index.html" \
  --tool "$PWD/build/tools/glidrax-level"
