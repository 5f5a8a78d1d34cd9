#!/usr/bin/env python3
"""The browser build's figures: the page folder's size, the time to the first
frame in headless Chromium with software GL (SwiftShader), and the caption's
frame rate, beside the native game's under Xvfb with Mesa's llvmpipe.

Usage: web_page.py GAME DATA_FOLDER RUNS NAME=PAGE_FOLDER...

Each page folder (one per build of the message loop) is loaded RUNS times,
each time in a freshly started browser, so that nothing of a previous load
is cached: the first frame is the moment the game hands its first frame to
the browser, counted from the start of the page's navigation; the rate is
the one the title shows about three seconds later. Medians.

The first frame is measured twice: in a browser started just before the
page, and in one given SETTLE seconds first, as a player's browser is
running before they open the page. A browser just started is still starting
its GPU process, and the page's first WebGL context waits for it (about half
a second here, whatever the page asks for).
"""

import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
sys.path.insert(0, os.path.join(HERE, "bare_frame"))
import browser  # noqa: E402
import measure  # noqa: E402  (the native game under Xvfb)


def folder_bytes(folder):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(folder)
               for f in files)


SETTLE = 3  # seconds


def first_frame(page):
    page.open()
    page.wait("the first frame", lambda: (page.state() or {}).get("firstFrameMs"))
    return page.state()["firstFrameMs"]


def page_run(folder):
    """The first frame in a browser just started, then in a settled one, and the rate."""
    page = browser.Page(os.path.join(folder, "index.html"))
    try:
        cold = first_frame(page)
    finally:
        page.close()
    page = browser.Page(os.path.join(folder, "index.html"))
    try:
        time.sleep(SETTLE)
        settled = first_frame(page)
        time.sleep(3.2)  # two full measuring windows; the later one counts
        found = browser.FPS_CAPTION.match(page.title())
        if not found:
            raise RuntimeError("no frame-rate caption: %r" % page.title())
        return cold, settled, float(found.group(1))
    finally:
        page.close()


def page_runs(folders, runs):
    """The medians of each folder's runs. The folders take turns, run by run, so that
    other work on the machine weighs on each alike."""
    results = {folder: [] for folder in folders}
    for _ in range(runs):
        for folder in folders:
            results[folder].append(page_run(folder))
    return {folder: tuple(statistics.median(r[i] for r in rs) for i in range(3))
            for folder, rs in results.items()}


def main(arguments):
    if len(arguments) < 4:
        print(__doc__)
        return 2
    game, data, runs = os.path.abspath(arguments[0]), os.path.abspath(arguments[1]), int(
        arguments[2])
    pages = [a.split("=", 1) for a in arguments[3:]]
    rows = []
    medians = page_runs([folder for _, folder in pages], runs)
    for name, folder in pages:
        cold, settled, rate = medians[folder]
        rows.append((name, folder_bytes(folder) / 1024, cold, settled, rate))
    with open(os.path.join(data, "level1.level")) as source:
        level = source.read()
    screen = measure.Screen()
    try:
        native_first, native_rate, _ = measure.measure(game, level, os.path.join(data, "ship.model"),
                                                       runs, screen)
    finally:
        screen.stop()
    print("medians of %d runs, shipped level 1          size (KB)  first frame (ms):"
          " browser just started / settled %d s  caption (FPS)" % (runs, SETTLE))
    for name, size, cold, settled, rate in rows:
        print("%-40s %9.0f  %21.0f / %-17.0f  %13.2f" % (
            "page, " + name + ", headless Chromium", size, cold, settled, rate))
    print("%-40s %9s  %21s   %-17.0f  %13.2f" % ("native game, Xvfb + llvmpipe", "-", "",
                                                  native_first, native_rate))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
