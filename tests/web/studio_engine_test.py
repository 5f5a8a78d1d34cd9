#!/usr/bin/env python3
"""The level studio's engine on the real page in a headless Chromium: its
rating against glidrax-level rate's own JSON, flying the edited level in the
game's module and coming back to the editor, the page's size, and a page that
logs no errors and fetches nothing.

Usage: studio_engine_test.py --page STUDIO_HTML --game-page INDEX_HTML
                             --tool GLIDRAX_LEVEL [--list] [NAME ...]
"""

import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data")
sys.path.insert(0, HERE)
import browser  # noqa: E402
import expect  # noqa: E402  (on the path browser put it on)

ARGS = None
LARGEST_STUDIO_PAGE = 1_500_000  # bytes
LARGEST_GAME_PAGE = 1_000_000


# Whatever the page logs as an error, or throws and leaves uncaught.
CATCH_ERRORS = """
window.__studioEngineErrors = [];
const keep = (what) => window.__studioEngineErrors.push(String(what));
const consoleError = console.error;
console.error = (...a) => { keep('console: ' + a.join(' ')); consoleError.apply(console, a); };
window.addEventListener('error', (e) => keep('error: ' + e.message));
window.addEventListener('unhandledrejection', (e) => keep('rejection: ' + e.reason));
"""


def read(path):
    with open(path) as f:
        return f.read()


def without_file_name(json_text):
    """rate's JSON with its "level" field, which names the file, taken out."""
    return re.sub(r'^\{"level": "[^"]*", ', "{", json_text)


class StudioPage:
    """The studio page open in one Chromium, with the engine ready."""

    def __init__(self, url=None):
        self.page = browser.Page(ARGS.page, CATCH_ERRORS)
        self.driver = self.page.driver
        self.driver.set_script_timeout(120)
        if url:
            self.driver.get(url)
        else:
            self.page.open()
        self.wait("the studio to be ready",
                  lambda: self.driver.execute_script(
                      "return !!(window.glidraxStudioPage && window.glidraxStudioPage.ready)"))

    def close(self):
        self.page.close()

    def wait(self, what, predicate, timeout=30):
        return browser.e2e.wait_for(what, predicate, timeout, 0.05)

    def text(self):
        return self.driver.execute_script("return document.getElementById('level-text').value")

    def type_text(self, text):
        """The level's text as a designer types it into the text panel."""
        self.driver.execute_script("""
            const area = document.getElementById('level-text');
            area.value = arguments[0];
            area.dispatchEvent(new Event('input'));
            area.dispatchEvent(new Event('blur'));""", text)
        self.wait("the text to be read", lambda: self.driver.execute_script(
            "return window.glidraxStudioPage.snapshot().text === arguments[0]", text))

    def errors(self):
        return self.driver.execute_script("return window.__studioEngineErrors")


def native_rate(level, seed, trials):
    return subprocess.run([ARGS.tool, "rate", level, "--format", "json", "--seed", str(seed),
                           "--trials", str(trials)], capture_output=True, text=True,
                          timeout=120).stdout


class RatingTest(browser.Group):
    @classmethod
    def open_group(cls):
        cls.studio = StudioPage()

    @classmethod
    def close_group(cls):
        cls.studio.close()

    def rate_on_page(self, seed, trials):
        driver = self.studio.driver
        for field, value in (("seed", seed), ("trials", trials)):
            element = driver.find_element(browser.By.ID, field)
            element.clear()
            element.send_keys(str(value))
        driver.execute_script("document.getElementById('rating-json').textContent = ''")
        driver.find_element(browser.By.ID, "rate").click()
        return self.studio.wait("the rating", lambda: driver.execute_script(
            "return document.getElementById('rating-json').textContent"), timeout=120)

    def test_the_pages_rating_is_rates_own_json_for_two_shipped_levels(self):
        for number, seed, trials in ((2, 7, 4), (9, 123, 3)):
            level = os.path.join(DATA, "level%d.level" % number)
            self.studio.type_text(read(level))
            on_page = self.rate_on_page(seed, trials)
            native = native_rate(level, seed, trials)
            expect.true(native.startswith('{"level": '), native)
            expect.equal(without_file_name(on_page), without_file_name(native),
                         "level%d, seed %d, %d trials" % (number, seed, trials))
        expect.equal(self.studio.errors(), [])

    def test_the_rating_is_the_same_for_any_number_of_workers(self):
        text = read(os.path.join(DATA, "level5.level"))
        ratings = self.studio.driver.execute_async_script("""
            const [text, done] = arguments;
            (async () => {
              const engine = await window.glidraxStudio.engine();
              const out = [];
              for (const workers of [1, 3, 5])
                out.push((await engine.rate(text, {seed: '18446744073709551615', trials: 7,
                                                   name: 'level5.level', workers})).json);
              done(out);
            })().catch((e) => done(String(e)));""", text)
        expect.is_instance(ratings, list, ratings)
        native = native_rate(os.path.join(DATA, "level5.level"), 18446744073709551615, 7)
        for rating in ratings:
            expect.equal(without_file_name(rating), without_file_name(native))

    def test_the_flights_to_watch_go_from_the_start_to_the_gate_with_their_keys(self):
        flights = self.studio.driver.execute_async_script("""
            const [text, done] = arguments;
            (async () => {
              const engine = await window.glidraxStudio.engine();
              const out = {};
              for (const which of ['route', 'casual']) {
                const g = await engine.ghost(text, which, 5, {name: 'level2.level'});
                out[which] = {arrived: g.arrived, trial: g.trial, first: g.points[0],
                              count: g.points.length, last: g.points[g.points.length - 1],
                              thrusts: g.points.filter((p) => p.keys.up).length,
                              rising: g.points.every((p, i) => i === 0 || p.t > g.points[i - 1].t)};
              }
              try { await engine.ghost(text, 'nobody', 5); } catch (e) { out.refused = e.message; }
              done(out);
            })().catch((e) => done(String(e)));""", read(os.path.join(DATA, "level2.level")))
        expect.is_instance(flights, dict, flights)
        with open(os.path.join(DATA, "level2.level")) as f:
            start = [float(v) for v in f.read().split()[1:3]]
        for which in ("route", "casual"):
            flight = flights[which]
            expect.true(flight["arrived"], which)
            expect.equal([flight["first"]["x"], flight["first"]["y"], flight["first"]["t"]],
                         start + [0], which)
            expect.true(flight["rising"], which)
            expect.greater(flight["thrusts"], 0, which)
        expect.is_none(flights["route"]["trial"])
        expect.greater_equal(flights["casual"]["trial"], 1)
        expect.is_in("no rung", flights["refused"])

    def test_a_level_with_no_route_says_why_and_a_stopped_rating_says_so(self):
        answers = self.studio.driver.execute_async_script("""
            const done = arguments[0];
            (async () => {
              const engine = await window.glidraxStudio.engine();
              // The start shut in a box of four walls.
              const walled = '100\\n0 -65\\n4\\n-20 -85 20 -85\\n20 -85 20 -45\\n' +
                '20 -45 -20 -45\\n-20 -45 -20 -85\\ngate\\n-45 55 45 55\\n';
              const out = [];
              try { await engine.rate(walled, {seed: 1, trials: 2, name: 'walled.level'}); }
              catch (e) { out.push(e.message); }
              const level9 = %s;
              const running = engine.rate(level9, {seed: 1, trials: 200, name: 'level9.level'});
              engine.cancelRate();
              try { await running; } catch (e) { out.push(e.cancelled === true); }
              // The engine rates again after a stop.
              out.push((await engine.rate(level9, {seed: 1, trials: 1, name: 'level9.level'}))
                       .result.trials);
              try { await engine.rate(level9, {seed: -1, trials: 1}); }
              catch (e) { out.push(e.message); }
              done(out);
            })().catch((e) => done(String(e)));""" % repr(read(os.path.join(DATA, "level9.level"))))
        expect.equal(len(answers), 4, answers)
        expect.is_in("walled.level: ", answers[0])
        expect.is_in("no way to the gate", answers[0])
        expect.is_(answers[1], True)
        expect.equal(answers[2], 1)
        expect.is_in("seed", answers[3])


class FlyTest(browser.Group):
    def test_flying_to_the_gate_comes_back_to_the_editor_with_its_history(self):
        studio = StudioPage()
        try:
            # The gate across the way up: held thrust reaches it in about 1.3 s, no key never.
            first = read(os.path.join(HERE, "fixtures", "studio", "thrust_to_gate.level"))
            second = first.replace("0 -65", "5 -65")
            studio.type_text(first)
            studio.type_text(second)
            studio.driver.find_element(browser.By.ID, "fly").click()
            studio.wait("the game's first frames", lambda: studio.driver.execute_script(
                "return !document.getElementById('fly-view').hidden &&"
                " window.glidraxStudioPage.studio.engine.flightFrames >= 3"))
            # Thrust alone carries the ship up through the gate.
            studio.page.keys().key_down(browser.Keys.UP).perform()
            try:
                studio.wait("the editor again", lambda: studio.driver.execute_script(
                    "return document.getElementById('fly-view').hidden"), timeout=60)
            finally:
                studio.page.keys().key_up(browser.Keys.UP).perform()
            expect.is_none(studio.driver.execute_script(
                "return document.getElementById('canvas')"))
            expect.equal(studio.text(), second)
            studio.driver.find_element(browser.By.ID, "undo").click()
            studio.wait("the edit before the flight", lambda: studio.text() == first)
            expect.equal(studio.errors(), [])
        finally:
            studio.close()

    def test_escape_comes_back_and_a_level_that_cannot_start_says_why(self):
        studio = StudioPage()
        try:
            reasons = studio.driver.execute_async_script("""
                const [text, done] = arguments;
                (async () => {
                  const engine = await window.glidraxStudio.engine();
                  const out = [];
                  await new Promise((back) => {
                    engine.fly(text, null, (reason) => { out.push(reason); back(); });
                    const press = () => document.getElementById('canvas').dispatchEvent(
                      new KeyboardEvent('keydown', {key: 'Escape', code: 'Escape', keyCode: 27,
                                                    bubbles: true}));
                    setTimeout(press, 1500);
                  });
                  await new Promise((back) => engine.fly(text, '1\\n', (reason) => {
                    out.push(reason); back(); }));
                  out.push(engine.flying);
                  done(out);
                })().catch((e) => done(String(e)));""", read(os.path.join(DATA, "level1.level")))
            expect.is_instance(reasons, list, reasons)
            expect.equal(reasons[0], "escape")
            expect.true(reasons[1].startswith("error: ") and "ship.model" in reasons[1],
                        reasons[1])
            expect.is_(reasons[2], False)
        finally:
            studio.close()


class PageTest(browser.Group):
    def test_the_pages_stay_within_their_sizes(self):
        expect.less_equal(os.path.getsize(ARGS.page), LARGEST_STUDIO_PAGE)
        expect.less_equal(os.path.getsize(ARGS.game_page), LARGEST_GAME_PAGE)

    def test_served_by_a_static_server_the_studio_rates_and_fetches_nothing(self):
        with browser.served(ARGS.page) as address:
            studio = StudioPage(address)
            try:
                trials = studio.driver.execute_async_script("""
                    const done = arguments[0];
                    window.glidraxStudio.engine().then((engine) => engine.rate(
                      '100\\n0 -65\\n0\\ngate\\n-45 -20 45 -20\\n', {seed: 3, trials: 2}))
                      .then((r) => done(r.result.trials), (e) => done(String(e)));""")
                expect.equal(trials, 2)
                fetched = studio.driver.execute_script(
                    "return performance.getEntriesByType('resource').map(e => e.name)")
                expect.equal([name for name in fetched if not name.startswith("blob:")], [])
                expect.equal(studio.errors(), [])
            finally:
                studio.close()


if __name__ == "__main__":
    browser.main(sys.modules[__name__], ("page", "game-page", "tool"))
