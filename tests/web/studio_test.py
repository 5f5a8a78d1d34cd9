#!/usr/bin/env python3
"""The level studio's editor as a designer meets it, in a real headless
Chromium through selenium: drawing with the mouse, undo and redo, check's
findings, files, the link, and bad input.

Usage: studio_test.py --page STUDIO_HTML --tool GLIDRAX_LEVEL [--list] [NAME ...]

- a level drawn with mouse actions and saved passes the native check, and
  natively route finds a route that fly flies;
- undo and redo of a series of edits give back each state;
- a start drawn inside a wall is listed with check's own words;
- text -> link -> studio gives the same text; a cut or damaged link gives a
  message and an empty level;
- the bad inputs (a 100 MB file, a binary level1.level, 1000 files, a level of
  100,000 walls, a pack chosen twice in a row, a 1 MB link) each say one line
  and keep the level in hand and its history; the page's longest task is printed;
- no console errors in any of it.
The browser runs alone in its own profile; every file goes into a scratch folder.
"""

import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SHIP = os.path.join(ROOT, "data", "ship.model")
sys.path.insert(0, HERE)
import browser  # noqa: E402
import expect  # noqa: E402  (on the path browser put it on)
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

ARGS = None
EMPTY_LEVEL = "100\n0 -65\n0\ngate\n-45 55 45 55\n"

# Console errors, uncaught exceptions and rejections, and the page's longest
# main-thread task, gathered from before the page's first script runs.
WATCH = """
window.__studioErrors = [];
window.__longestTaskMs = 0;
window.addEventListener('error', (e) => __studioErrors.push('error: ' + e.message));
window.addEventListener('unhandledrejection', (e) => __studioErrors.push('rejection: ' + e.reason));
const consoleError = console.error;
console.error = function (...a) { __studioErrors.push('console: ' + a.join(' ')); consoleError.apply(console, a); };
try {
  new PerformanceObserver((list) => {
    for (const t of list.getEntries()) __longestTaskMs = Math.max(__longestTaskMs, t.duration);
  }).observe({type: 'longtask', buffered: true});
} catch (e) {}
"""


def level_text(walls, seed=1):
    """A level of `walls` short walls around the edges of a big room, whose
    start and gate stay clear of them."""
    rng = random.Random(seed)
    rows = []
    for _ in range(walls):
        x, y = rng.uniform(-1000, 1000), rng.choice([-1, 1]) * rng.uniform(300, 1000)
        rows.append("%g %g %g %g" % (round(x, 1), round(y, 1), round(x + rng.uniform(-40, 40), 1),
                                     round(y + rng.uniform(-40, 40), 1)))
    return "100\n0 -65\n%d\n%s%sgate\n-45 55 45 55\n" % (walls, "\n".join(rows),
                                                        "\n" if rows else "")


class StudioCase(browser.PageGroup):
    watch = WATCH

    @property
    def driver(self):
        return self.page.driver

    def after(self):
        errors = self.driver.execute_script("return window.__studioErrors || []")
        expect.equal(errors, [], "console errors")

    # The page

    def open(self, url=None):
        """The studio afresh (nothing kept from another case), at `url`; its
        downloads go to a folder of the case's own."""
        self.downloads = tempfile.mkdtemp(prefix="downloads-", dir=self.scratch)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})
        self.driver.get("about:blank")
        self.driver.get(url or self.page.url)
        self.page.wait("the studio", lambda: self.driver.execute_script(
            "return !!(window.glidraxStudioPage && window.glidraxStudioPage.ready)"), timeout=30)
        self.driver.execute_script("localStorage.clear()")

    def state(self):
        return self.driver.execute_script("return window.glidraxStudioPage.snapshot()")

    def wait_state(self, what, predicate, timeout=15):
        return self.page.wait(what, lambda: (lambda s: s if predicate(s) else None)(self.state()),
                              timeout)

    def canvas(self):
        return self.driver.find_element(By.ID, "view")

    def offset(self, x, y):
        """A level point as selenium's offset from the canvas's centre, in CSS pixels."""
        view = self.state()["view"]
        k = view["size"] * view["zoom"] / (2 * 1.11 * view["scale"])
        box = self.canvas().rect
        css = box["width"] / view["size"]
        return (round((x - view["cx"]) * k * css), round(-(y - view["cy"]) * k * css))

    def actions(self):
        return ActionChains(self.driver)

    def click_at(self, x, y, chain=None):
        chain = chain or self.actions()
        chain.move_to_element_with_offset(self.canvas(), *self.offset(x, y)).click()
        return chain

    def drag(self, a, b):
        (self.actions().move_to_element_with_offset(self.canvas(), *self.offset(*a))
         .click_and_hold().move_by_offset(3, 3)
         .move_to_element_with_offset(self.canvas(), *self.offset(*b)).release().perform())

    def keys(self, *keys):
        self.driver.find_element(By.TAG_NAME, "body").send_keys(*keys)

    def tool(self, name):
        self.driver.find_element(By.CSS_SELECTOR, '[data-tool="%s"]' % name).click()

    def walls(self):
        return [(w["x1"], w["y1"], w["x2"], w["y2"]) for w in self.state()["level"]["walls"]]

    def give_files(self, paths):
        self.driver.find_element(By.ID, "open-files").send_keys("\n".join(paths))

    def write(self, name, text, folder=None):
        folder = folder or self.scratch
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def tool_run(self, *args):
        return subprocess.run([ARGS.tool, *args], capture_output=True, text=True, timeout=120)

    # The cases

    def test_a_drawn_level_saved_checks_routes_and_flies(self):
        self.open()
        self.tool("wall")
        room = [(-90, -100), (90, -100), (90, 100), (-90, 100), (-90, -100)]
        chain = self.actions()
        for x, y in room:
            self.click_at(x, y, chain)
        chain.perform()
        self.keys(Keys.ESCAPE)
        self.drag((-90, 0), (-60, 0))  # a drag is one wall of its own
        chain = self.actions()
        self.click_at(60, 0, chain)
        chain.move_to_element_with_offset(self.canvas(), *self.offset(90, 0)).double_click()
        chain.perform()  # the double click's point ends the chain: the next click starts anew
        self.click_at(60, 30).perform()
        expect.equal(self.walls(), [(-90, -100, 90, -100), (90, -100, 90, 100),
                                    (90, 100, -90, 100), (-90, 100, -90, -100),
                                    (-90, 0, -60, 0), (60, 0, 90, 0)])
        self.driver.find_element(By.ID, "save-level").click()
        saved = os.path.join(self.downloads, "level1.level")
        self.page.wait("the download", lambda: os.path.exists(saved))
        with open(saved) as f:
            expect.equal(f.read(), self.state()["text"])
        pack = os.path.join(self.scratch, "drawn")
        os.makedirs(pack, exist_ok=True)
        level = shutil.copy(saved, os.path.join(pack, "level1.level"))
        shutil.copy(SHIP, os.path.join(pack, "ship.model"))
        check = self.tool_run("check", level)
        expect.equal(check.returncode, 0, check.stdout + check.stderr)
        flight = os.path.join(pack, "route.flight")
        route = self.tool_run("route", level, "-o", flight)
        expect.equal(route.returncode, 0, route.stdout + route.stderr)
        fly = self.tool_run("fly", level, flight)
        expect.equal(fly.returncode, 0, fly.stdout + fly.stderr)
        expect.false(self.state()["dirty"])

    def test_undo_and_redo_give_back_each_state(self):
        self.open()
        texts = [self.state()["text"]]

        def edited(what):
            self.wait_state(what, lambda s: s["text"] != texts[-1])
            texts.append(self.state()["text"])

        self.tool("wall")
        self.drag((-50, -20), (50, -20))
        edited("a wall")
        self.drag((50, -20), (50, 40))
        edited("a second wall, from the first's end")
        self.keys("v")
        self.drag((50, 40), (70, 40))
        edited("the second wall's far end moved")
        self.drag((0, -20), (0, -30))
        edited("the first wall moved")
        expect.equal(self.walls(), [(-50, -30, 50, -30), (50, -20, 70, 40)])
        self.drag((0, -65), (10, -80))
        edited("the start moved")
        self.drag((45, 55), (60, 70))
        edited("a gate end moved")
        self.click_at(0, -30).perform()
        self.wait_state("wall 1 selected", lambda s: s["selection"] == [0])
        self.keys(Keys.DELETE)
        edited("wall 1 deleted")
        scale = self.driver.find_element(By.ID, "scale")
        scale.clear()
        scale.send_keys("125", Keys.ENTER)
        edited("the scale set")
        expect.equal(self.walls(), [(50, -20, 70, 40)])
        expect.is_in("125\n10 -80\n1\n", texts[-1])
        body = self.driver.find_element(By.TAG_NAME, "body")
        body.click()
        for i in range(len(texts) - 2, -1, -1):
            self.keys(Keys.CONTROL, "z")
            self.wait_state("undo to step %d" % i, lambda s, i=i: s["text"] == texts[i])
        for i in range(1, len(texts)):
            if i % 2:
                self.keys(Keys.CONTROL, Keys.SHIFT, "z")
            else:
                self.keys(Keys.CONTROL, "y")
            self.wait_state("redo to step %d" % i, lambda s, i=i: s["text"] == texts[i])

    def test_a_start_inside_a_wall_is_found_in_checks_words(self):
        self.open()
        self.tool("wall")
        self.drag((-20, -65), (20, -65))  # through the start
        state = self.wait_state("findings", lambda s: s["findings"])
        folder = os.path.join(self.scratch, "stuck")
        level = self.write("level1.level", state["text"], folder)
        shutil.copy(SHIP, os.path.join(folder, "ship.model"))
        native = self.tool_run("check", level)
        expect.equal(native.returncode, 1, native.stdout + native.stderr)
        # check names the files as it was given them; the page names them bare.
        lines = [line.replace(folder + os.sep, "") for line in native.stdout.splitlines()
                 if ": warning: " in line or ": error: " in line]
        shown = [li.text for li in self.driver.find_elements(By.CSS_SELECTOR, "#findings li")]
        expect.equal(shown, lines)
        expect.true(any("touch wall 1" in line and "at the start" in line for line in shown))
        # A click on the finding selects the wall it names.
        self.tool("select")
        self.driver.find_element(By.CSS_SELECTOR, "#findings li").click()
        self.wait_state("wall 1 selected", lambda s: s["selection"] == [0])

    def test_a_link_gives_back_the_same_text_and_a_damaged_one_an_empty_level(self):
        self.open()
        level = self.write("level1.level", level_text(200, seed=5), os.path.join(self.scratch, "link"))
        self.give_files([level])
        self.wait_state("the 200-wall level", lambda s: len(s["level"]["walls"]) == 200)
        text = self.state()["text"]
        # The findings' time for a 200-wall level, from an edit to the list, over
        # ten moves of a wall, each undone (a figure, printed, not a verdict);
        # measured inside the page, so that no polling of selenium's weighs on it.
        times = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const studio = window.glidraxStudioPage.studio;
            const edits = window.glidraxStudio.edits;
            const times = [];
            const once = () => {
              const before = window.glidraxStudioPage.snapshot().findingsMs.length;
              studio.edit(edits.moveWalls(studio.level, [0], 1, 0));
              const wait = () => {
                const ms = window.glidraxStudioPage.snapshot().findingsMs;
                if (ms.length === before) return setTimeout(wait, 5);
                times.push(ms[ms.length - 1]);
                studio.undo();
                if (times.length < 10) setTimeout(once, 50);
                else setTimeout(() => done(times), 50);
              };
              wait();
            };
            once();""")
        expect.equal(self.state()["text"], text)
        times.sort()
        print("\nfindings after an edit of a 200-wall level: median %.1f ms, most %.1f ms"
              % (times[len(times) // 2], times[-1]), file=sys.stderr)
        self.driver.find_element(By.ID, "copy-link").click()
        self.page.wait("the link", lambda: "#level=" in self.driver.current_url)
        url = self.driver.current_url
        print("\n200-wall level's link: %d bytes" % len(url), file=sys.stderr)
        expect.less(len(url), 8192)
        self.open(url)
        expect.equal(self.state()["text"], text)
        code = url.split("#level=", 1)[1]
        middle = len(code) // 2
        damaged = code[:middle] + ("A" if code[middle] != "A" else "B") + code[middle + 1:]
        for bad in (code[:middle], code[:-1], damaged, "!!" + code):
            self.open(url.split("#")[0] + "#level=" + bad)
            state = self.state()
            expect.equal(state["text"], EMPTY_LEVEL, bad[:30])
            expect.matches(state["message"], r"^the link.*an empty level instead$")
            expect.not_in("\n", state["message"])

    def test_the_text_redraws_the_view_and_a_text_that_does_not_read_keeps_it(self):
        self.open()
        area = self.driver.find_element(By.ID, "level-text")
        typed = "100\n0 -65\n1\n-30 10 30 10\ngate\n-45 55 45 55\n"
        area.clear()
        area.send_keys(typed)
        state = self.wait_state("the typed level", lambda s: s["level"]["walls"])
        expect.equal(self.walls(), [(-30, 10, 30, 10)])
        expect.equal(state["text"], typed)
        area.send_keys(Keys.BACKSPACE * len("45 55 45 55\n"), "x")
        message = self.driver.find_element(By.ID, "text-message")
        self.page.wait("the reader's message", lambda: message.is_displayed())
        expect.matches(message.text, r'^level1\.level:6:1: expected a number .*"-x"$')
        expect.equal(self.walls(), [(-30, 10, 30, 10)])
        # The text's edit is one step of the history, as a drawn one is.
        self.driver.find_element(By.ID, "undo").click()
        self.wait_state("undone", lambda s: s["text"] == EMPTY_LEVEL)
        expect.false(message.is_displayed())

    def test_a_rating_shows_its_rungs_and_goes_stale_with_an_edit(self):
        self.open()
        self.give_files([os.path.join(ROOT, "data", "level3.level"), SHIP])
        self.wait_state("level 3", lambda s: s["name"] == "level3.level")
        trials = self.driver.find_element(By.ID, "trials")
        trials.clear()
        trials.send_keys("5")
        self.driver.find_element(By.ID, "rate").click()
        self.wait_state("the rating", lambda s: s["rated"], timeout=60)
        rows = self.driver.find_elements(By.CSS_SELECTOR, "#rating-summary tr")
        expect.equal(len(rows), 1 + 5)  # a heading and each rung
        for row in rows[1:]:
            expect.matches(row.text, r"^[a-z-]+ [0-5] of 5 \d+% to \d+%$")
        expect.matches(self.driver.find_element(By.CSS_SELECTOR, "#rating-summary .difficulty")
                       .text, r"^difficulty \d")
        expect.is_in('"trials": 5', self.driver.find_element(By.ID, "rating-json").text)
        stale = self.driver.find_element(By.ID, "rating-stale")
        expect.false(stale.is_displayed())
        self.tool("wall")
        self.drag((-20, -20), (0, -20))
        self.wait_state("stale", lambda s: s["ratingStale"])
        expect.true(stale.is_displayed())
        self.driver.find_element(By.ID, "undo").click()
        self.wait_state("the rated level again", lambda s: not s["ratingStale"])
        expect.false(stale.is_displayed())

    def test_a_pack_opens_each_level_to_edit_and_saves_in_one_zip(self):
        self.open()
        folder = os.path.join(self.scratch, "pack")
        os.makedirs(folder)
        originals = {}
        for n in (1, 2):
            path = shutil.copy(os.path.join(ROOT, "data", "level%d.level" % n), folder)
            with open(path) as f:
                originals[n] = f.read()
        ship = shutil.copy(SHIP, folder)
        self.give_files([os.path.join(folder, n) for n in ("level2.level", "ship.model",
                                                          "level1.level")])
        self.wait_state("the pack", lambda s: s["packLevels"] == ["level1.level", "level2.level"])

        def choose(name):
            self.driver.find_element(By.XPATH, '//ul[@id="pack-levels"]//button[text()="%s"]'
                                     % name).click()
            return self.wait_state(name, lambda s: s["name"] == name)

        opened = choose("level2.level")["text"]
        self.tool("wall")
        self.drag((-20, 20), (20, 20))
        edited = self.wait_state("the edit", lambda s: s["text"] != opened)["text"]
        choose("level1.level")
        expect.equal(choose("level2.level")["text"], edited)
        zip_library = "return typeof window.JSZip"
        expect.equal(self.driver.execute_script(zip_library), "undefined")  # run on first save
        self.driver.find_element(By.ID, "save-pack").click()
        saved = os.path.join(self.downloads, "pack.zip")
        self.page.wait("the zip", lambda: os.path.exists(saved))
        expect.equal(self.driver.execute_script(zip_library), "function")
        with zipfile.ZipFile(saved) as z:
            expect.equal(sorted(z.namelist()), ["level1.level", "level2.level", "ship.model"])
            expect.equal(z.read("level2.level").decode(), edited)
            # Opened and saved unedited: the same numbers.
            expect.equal([float(w) for w in z.read("level1.level").split() if w != b"gate"],
                         [float(w) for w in originals[1].split() if w != "gate"])
            with open(ship, "rb") as f:
                expect.equal(z.read("ship.model"), f.read())

    def test_a_dropped_level_opens_and_the_page_is_unmarked(self):
        self.open()
        with open(os.path.join(ROOT, "data", "level4.level")) as f:
            text = f.read()
        marked_while_over = self.driver.execute_script(
            "const dt = new DataTransfer();"
            "dt.items.add(new File([arguments[0]], 'level4.level'));"
            "const event = (type) => new DragEvent(type, {dataTransfer: dt, cancelable: true});"
            "document.dispatchEvent(event('dragover'));"
            "const marked = document.body.classList.contains('dropping');"
            "document.dispatchEvent(event('drop'));"
            "return marked", text)
        expect.true(marked_while_over)
        state = self.wait_state("the dropped level", lambda s: s["name"] == "level4.level")
        expect.matches(state["message"], r"^level4\.level: opened \(%d walls\)$"
                       % len(state["level"]["walls"]))
        expect.false(self.driver.execute_script(
            "return document.body.classList.contains('dropping')"))

    def test_work_is_offered_back_after_a_reload_and_closing_asks_first(self):
        self.open()

        def asks_before_closing():
            return self.driver.execute_script(
                "const e = new Event('beforeunload', {cancelable: true});"
                "window.dispatchEvent(e); return e.defaultPrevented")

        expect.false(asks_before_closing())
        self.tool("wall")
        self.drag((-30, 0), (30, 0))
        edited = self.wait_state("the edit", lambda s: s["dirty"])["text"]
        expect.true(asks_before_closing())
        self.page.wait("the work kept", lambda: self.driver.execute_script(
            "return localStorage.getItem('glidrax-studio-work')"))
        self.driver.refresh()  # WebDriver answers the question itself
        self.page.wait("the offer", lambda: self.page.visible("restore-bar"))
        expect.equal(self.state()["text"], EMPTY_LEVEL)
        self.driver.find_element(By.ID, "restore").click()
        state = self.wait_state("the work back", lambda s: s["text"] == edited)
        expect.true(state["dirty"])
        self.driver.find_element(By.ID, "save-level").click()
        self.wait_state("saved", lambda s: not s["dirty"])
        expect.false(asks_before_closing())

    def test_bad_input_says_one_line_and_keeps_the_level_and_its_history(self):
        self.open()
        self.tool("wall")
        self.drag((-50, -20), (50, -20))
        self.drag((50, -20), (50, 40))
        kept = self.wait_state("two walls", lambda s: len(s["level"]["walls"]) == 2)
        bad = os.path.join(self.scratch, "bad")
        os.makedirs(bad)
        said = []

        def refused(what, act, message):
            before = self.state()["message"]
            self.driver.execute_script("window.__longestTaskMs = 0")
            act()
            state = self.wait_state(what, lambda s: s["message"] != before and s["message"])
            time.sleep(0.5)  # the drawing and the check that follow
            longest = self.driver.execute_script("return window.__longestTaskMs")
            said.append((what, "%s (longest task %.0f ms)" % (state["message"], longest)))
            expect.matches(state["message"], message)
            expect.not_in("\n", state["message"])
            return state

        def still_kept(state):
            expect.equal((state["name"], state["text"], state["undo"]),
                         (kept["name"], kept["text"], kept["undo"]))

        def back():
            self.driver.find_element(By.ID, "back").click()
            still_kept(self.wait_state("back to the work", lambda s: s["text"] == kept["text"]))

        big = os.path.join(bad, "big.level")
        with open(big, "wb") as f:
            f.truncate(100 * 1024 * 1024)
        still_kept(refused("a 100 MB file", lambda: self.give_files([big]),
                           r"^big\.level: 100 MB is too large"))

        binary = os.path.join(bad, "bin", "level1.level")
        os.makedirs(os.path.dirname(binary))
        with open(binary, "wb") as f:
            # A program's header, then noise.
            f.write(b"\x7fELF\x02\x01\x01\x00" + bytes(random.Random(3).randrange(256)
                                                       for _ in range(4096)))
        still_kept(refused("a binary level1.level", lambda: self.give_files([binary]),
                           r"^level1\.level:\d+:\d+: not a level: a binary byte"))

        many = os.path.join(bad, "many")
        os.makedirs(many)
        paths = [self.write("level%d.level" % n, EMPTY_LEVEL, many) for n in range(1, 1000)]
        paths.append(shutil.copy(SHIP, os.path.join(many, "ship.model")))
        state = refused("1000 files at once", lambda: self.give_files(paths),
                        r"^1000 files: 999 levels \(1 to 999\), ship\.model; level1\.level opened$")
        expect.equal(len(state["packLevels"]), 999)
        back()

        huge = self.write("level7.level", level_text(100000, seed=9), os.path.join(bad, "huge"))
        state = refused("a level of 100,000 walls", lambda: self.give_files([huge]),
                        r"^level7\.level: 100000 walls is too many to edit smoothly.*read-only")
        expect.true(state["readOnly"])
        expect.equal(len(state["level"]["walls"]), 100000)
        back()

        first = os.path.join(bad, "first")
        second = os.path.join(bad, "second")
        self.write("level1.level", level_text(3, seed=1), first)
        self.write("level1.level", level_text(4, seed=2), second)
        self.write("level2.level", EMPTY_LEVEL, second)
        self.driver.execute_script("window.__longestTaskMs = 0")
        self.give_files([os.path.join(first, "level1.level")])
        self.give_files([os.path.join(second, "level1.level"), os.path.join(second, "level2.level")])
        state = self.wait_state("the newest pack", lambda s: len(s["packLevels"]) == 2)
        time.sleep(0.3)  # a late answer for the first pack would land now
        state = self.state()
        expect.equal(len(state["level"]["walls"]), 4)
        said.append(("a pack chosen twice in a row", "%s (longest task %.0f ms)" % (
            state["message"], self.driver.execute_script("return window.__longestTaskMs"))))
        back()

        still_kept(refused("a link of 1 MB", lambda: self.driver.execute_script(
            "location.hash = '#level=' + 'A'.repeat(1024 * 1024)"), r"^the link is too long"))

        for what, message in said:
            print("%s: %s" % (what, message), file=sys.stderr)


if __name__ == "__main__":
    browser.main(sys.modules[__name__], ("page", "tool"))
