#!/usr/bin/env python3
"""The level studio's rating in headless Chromium: the ladder of rate over a
level (5 rungs x TRIALS trials) in the page's Web Workers, beside
glidrax-level rate natively on one thread and on every processor.

Usage: studio_rate.py STUDIO_HTML GLIDRAX_LEVEL LEVEL RUNS [TRIALS]

Each run opens the page in a freshly started browser, notes when the engine
was ready (from the page's navigation), and times engine.rate from the call to its answer: the first rating
of a page (its workers still starting) and, on the same page, a second one
(workers started). Medians over the runs; the page's JSON is checked against
the native tool's.
"""

import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import browser  # noqa: E402

RATE_TWICE = """
const [text, trials, done] = arguments;
(async () => {
  const engine = await window.glidraxStudio.engine();
  const times = [];
  let json = null;
  for (let i = 0; i < 2; ++i) {
    const start = performance.now();
    json = (await engine.rate(text, {seed: 1, trials, name: 'level.level'})).json;
    times.push(performance.now() - start);
  }
  done({times, json, workers: navigator.hardwareConcurrency, readyMs: engine.readyMs});
})().catch((e) => done({error: String(e)}));
"""


def page_run(page_path, text, trials):
    page = browser.Page(page_path)
    try:
        page.driver.set_script_timeout(300)
        page.open()
        answer = page.driver.execute_async_script(RATE_TWICE, text, trials)
        if "error" in answer:
            raise RuntimeError(answer["error"])
        return answer
    finally:
        page.close()


def native_seconds(tool, level, trials, threads):
    start = time.perf_counter()
    out = subprocess.run([tool, "rate", level, "--format", "json", "--seed", "1", "--trials",
                          str(trials), "--threads", str(threads)], capture_output=True, text=True,
                         timeout=300).stdout
    return time.perf_counter() - start, out


def main(arguments):
    if len(arguments) < 4:
        print(__doc__)
        return 2
    page_path, tool, level = (os.path.abspath(a) for a in arguments[:3])
    runs = int(arguments[3])
    trials = int(arguments[4]) if len(arguments) > 4 else 50
    with open(level) as f:
        text = f.read()
    answers = [page_run(page_path, text, trials) for _ in range(runs)]
    one, native = native_seconds(tool, level, trials, 1)
    every, _ = native_seconds(tool, level, trials, 0)
    strip = lambda j: re.sub(r'^\{"level": "[^"]*", ', "{", j)  # noqa: E731
    same = all(strip(a["json"]) == strip(native) for a in answers)
    print("rating %s, 5 rungs x %d trials, %d runs (medians)" % (os.path.basename(level), trials,
                                                                   runs))
    print("  studio page, first rating (workers starting): %.2f s" %
          (statistics.median(a["times"][0] for a in answers) / 1000))
    print("  studio page, next rating:                     %.2f s" %
          (statistics.median(a["times"][1] for a in answers) / 1000))
    print("  (the browser reports %d processors)" % answers[0]["workers"])
    print("  studio engine ready after:                    %.0f ms from navigation" %
          statistics.median(a["readyMs"] for a in answers))
    print("  glidrax-level rate, one thread:               %.2f s" % one)
    print("  glidrax-level rate, every processor:          %.2f s" % every)
    print("  the page's JSON is rate's own: %s" % ("yes" if same else "NO"))
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
