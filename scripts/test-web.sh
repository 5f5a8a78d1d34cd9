#!/usr/bin/env bash
# The browser build checked as a player meets it: builds the page
# (scripts/build-web.sh) and the native programs it is measured against,
# then runs tests/web/web_test.py: the page in a headless Chromium on
# SwiftShader through selenium (pictures against glidrax-level preview, keys,
# level packs, endings) and the proof flights replayed by the wasm build in
# node against the native build, and the page's pure scripts under node's own
# test runner (a few minutes once built); then the keys, the caption and the
# ending again on the page built with WinMain's message loop kept whole
# through Asyncify (the preset web-asyncify).
. "$(dirname "$0")/lib.sh"

install_deps emscripten nodejs chromium chromium-driver python3-selenium
configure_preset release
build build glidrax glidrax-level flight_replay
scripts/build-web.sh

node --test tests/web/page/

# Debian's selenium is for Debian's Python. Chromium keeps its profile, crash
# reports and caches in a home: the run's own (tests/support/scratch_home.py).
web_test() {
  GLIDRAX_VIEW_FIGURES=$PWD/build/tests/support/view_figures.json \
    /usr/bin/python3 tests/support/scratch_home.py /usr/bin/python3 "$PWD/tests/web/web_test.py" \
    --page "$PWD/$1" --tool "$PWD/build/tools/glidrax-level" --game "$PWD/build/shell/glidrax" \
    --replay "$PWD/build/tests/web/flight_replay" \
    --wasm-replay "$PWD/build-web/tests/web/flight_replay.js" "${@:2}"
}
web_test dist/glidrax-web/index.html

workflow web-asyncify
web_test build-web-asyncify/web/index.html KeysTest CaptionTest EndingTest
