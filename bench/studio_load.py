#!/usr/bin/env python3
"""The level studio's load in headless Chromium: from the start of the page's
navigation to the end of its parse (DOMContentLoaded), to the engine's first
answer (engine.readyMs) and to the studio ready to edit, for one or more
builds of studio.html side by side; and, where a page runs JSZip only on the
first pack save, how long that first run takes.

Usage: studio_load.py RUNS NAME=STUDIO_HTML...

Each page is loaded RUNS times, each time in a freshly started browser; the
pages take turns, run by run, so that other work on the machine weighs on
each alike. Medians, with the lowest and highest run.
"""

import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import browser  # noqa: E402

# Filled in by the page as it loads: the studio's own moment of readiness is
# taken by polling on the page's thread, every animation frame.
TIMES = """
const done = arguments[0];
const navigation = performance.getEntriesByType('navigation')[0];
(function poll() {
  const page = window.glidraxStudioPage;
  if (page && page.error) return done({error: page.error});
  if (!page || !page.ready || !navigation.domContentLoadedEventEnd) {
    return requestAnimationFrame(poll);
  }
  const studio = typeof page.readyMs === "number" ? page.readyMs : performance.now();
  // What the first pack save adds, where the page runs JSZip only then.
  const zip = window.glidraxStudio.zipLibrary;
  const before = performance.now();
  const zipMs = zip && zip() ? performance.now() - before : null;
  window.glidraxStudio.engine().then((engine) => done({
    parsed: navigation.domContentLoadedEventEnd,
    engine: engine.readyMs,
    studio,
    zip: zipMs,
  }));
})();
"""

FIGURES = (("parsed", "page parsed"), ("engine", "engine ready"), ("studio", "studio ready"))


def page_run(path):
    page = browser.Page(path)
    try:
        page.driver.set_script_timeout(60)
        page.open()
        answer = page.driver.execute_async_script(TIMES)
        if "error" in answer:
            raise RuntimeError("%s: %s" % (path, answer["error"]))
        return answer
    finally:
        page.close()


def main(arguments):
    if len(arguments) < 2 or not arguments[0].isdigit():
        print(__doc__)
        return 2
    runs = int(arguments[0])
    pages = [a.split("=", 1) for a in arguments[1:]]
    results = {name: [] for name, _ in pages}
    for _ in range(runs):
        for name, path in pages:
            results[name].append(page_run(os.path.abspath(path)))
    print("the studio's load, ms from navigation, %d fresh browsers each (median [low-high])"
          % runs)
    for name, _ in pages:
        cells = []
        for key, words in FIGURES:
            values = [r[key] for r in results[name]]
            cells.append("%s %.0f [%.0f-%.0f]" % (words, statistics.median(values), min(values),
                                                  max(values)))
        zips = [r["zip"] for r in results[name] if r["zip"] is not None]
        if zips:
            cells.append("JSZip on the first save %.0f" % statistics.median(zips))
        print("  %-10s %s" % (name, ", ".join(cells)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
