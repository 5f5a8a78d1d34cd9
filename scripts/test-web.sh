#!/usr/bin/env bash
# The browser build checked as a player meets it: builds the page
# (scripts/build-web.sh) and the native programs it is measured against,
# then runs tests/web/web_test.py: the page in a headless Chromium on
# SwiftShader through selenium (pictures against glidrax-level preview, keys,
# level packs, endings) and the proof flights replayed by the wasm build in
# node against the native build (about a minute once built); then the keys,
# the caption and the ending again on the page built with WinMain's message
# loop kept whole through Asyncify (the preset web-asyncify).
. "$(dirname "$0")/lib.sh"

install_deps emscripten nodejs chromium chromium-driver python3-selenium
configure_preset release
build build glidrax glidrax-level flight_replay
scripts/build-web.sh

# Debian's selenium is for Debian's Python.
programs=(--tool build/tools/glidrax-level --game build/shell/glidrax
  --replay build/tests/web/flight_replay --wasm-replay build-web/tests/web/flight_replay.js)
/usr/bin/python3 tests/web/web_test.py --page dist/glidrax-web/index.html "${programs[@]}"

workflow web-asyncify
/usr/bin/python3 tests/web/web_test.py --page build-web-asyncify/web/index.html "${programs[@]}" \
  KeysTest CaptionTest EndingTest
