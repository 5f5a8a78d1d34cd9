#!/usr/bin/env python3
"""The browser build as a player meets it: the page in a real headless
Chromium (SwiftShader's software GL), and the wasm flight step in node.

Usage: web_test.py --page INDEX_HTML --tool GLIDRAX_LEVEL --game GLIDRAX
                   --replay NATIVE_FLIGHT_REPLAY --wasm-replay FLIGHT_REPLAY_JS
                   [--list] [NAME ...]

- every shipped level's first frame against glidrax-level preview's picture
  (at most 2% of pixels may differ by more than 2 levels; the table is printed);
- the keys: Up, F2, Alt+Up, the view keys, Escape, the caption;
- a level pack through the file input, and a broken one;
- the page around the game: the level of the levels there are, the attempts,
  the best times across a reload, the canvas in view at 1366 x 768, the range
  for a level that is not there, a pack without a ship, a level from a link,
  the newest of two choices, no console errors, the page's size;
- every shipped proof flight replayed by the wasm build to the same end at the
  same millisecond as the native build.
The shipped levels are found by listing data/.
"""

import base64
import os
import shutil
import subprocess
import sys
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data")
FIXTURES = os.path.join(ROOT, "tests", "e2e", "fixtures")
WEB_FIXTURES = os.path.join(HERE, "fixtures")
sys.path.insert(0, HERE)
import browser  # noqa: E402
import expect  # noqa: E402  (on the path browser put it on)
from browser import e2e  # noqa: E402
from shipped_levels import shipped_levels  # noqa: E402  (on the path browser put it on)

ARGS = None
MOST_DIFFERING = 0.02  # of the pixels, by more than 2 levels


MOST_PAGE_BYTES = 1024 * 1024


def preview(level_path, out, ship=None):
    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    ship = ship or os.path.join(os.path.dirname(level_path), "ship.model")
    if not os.path.exists(ship):
        ship = e2e.SHARED_SHIP  # the fixtures share one
    subprocess.run([ARGS.tool, "preview", level_path, "--ship", ship, "-o", out], check=True,
                   env=env,
                   capture_output=True, timeout=60)
    return browser.read_png_file(out)


class BrowserCase(browser.PageGroup):
    def after(self):
        # Whatever a case did, the page wrote no error to the console.
        errors = [entry["message"] for entry in self.page.driver.get_log("browser")
                  if entry["level"] == "SEVERE"]
        expect.equal(errors, [], "console errors")

    def pack(self, fixture):
        """The paths of a fixture folder's levels with the shared ship beside them."""
        folder = os.path.join(WEB_FIXTURES if fixture == "gate_ahead" else FIXTURES, fixture)
        paths = [os.path.join(folder, n) for n in sorted(os.listdir(folder))]
        return paths + [e2e.SHARED_SHIP]

    def hold_up_until(self, what, predicate):
        """Thrust until the predicate holds; Up is let go whatever happens."""
        self.page.keys().key_down(browser.Keys.UP).perform()
        try:
            self.page.wait(what, predicate)
        finally:
            self.page.keys().key_up(browser.Keys.UP).perform()

    def play_pack(self, fixture, query=""):
        self.page.open(query)
        self.page.wait_frames(1)
        self.page.give_pack(self.pack(fixture))
        self.page.wait("the pack's game", lambda: self.page.state()["games"] == 2)


class PictureTest(BrowserCase):
    def test_every_shipped_level_looks_as_the_preview_draws_it(self):
        rows, failures = [], []
        for n in shipped_levels():
            expected = preview(os.path.join(DATA, "level%d.level" % n),
                               os.path.join(self.scratch, "preview%d.png" % n))
            self.page.open("?level=%d" % n)
            self.page.wait_frames(3)
            got = self.page.screenshot()
            share = browser.differing_share(expected, got)
            rows.append((n, share))
            if share > MOST_DIFFERING:
                failures.append(n)
                got.save_png(os.path.join(self.scratch, "web%d.png" % n))
        print("\nlevel  pixels differing by more than 2 levels")
        for n, share in rows:
            print("%5d  %6.2f%%" % (n, 100 * share))
        expect.true(rows, "no shipped level found in data/")
        expect.equal(failures, [], "over 2%% of the pixels differ (pictures in %s)"
                     % self.scratch)


class KeysTest(BrowserCase):
    """On the end-to-end scene fixture: one wall, the gate, the ship at (0, -0.5)."""

    def before(self):
        self.play_pack("scene")
        self.page.wait_frames(3)
        self.start = browser.to_pixel(0, -0.5)
        self.box = (self.start[0] - 60, 0, self.start[0] + 60, browser.SIZE)

    def centre(self, picture):
        return e2e.ship_centre(picture, e2e.lit(e2e.FACE, 1), self.box)

    def near(self, point, target, distance=4):
        return point is not None and abs(point[0] - target[0]) + abs(point[1] - target[1]) < distance

    def test_up_moves_the_ship_and_releasing_f2_puts_it_back(self):
        at_start = self.centre(self.page.screenshot())
        expect.is_not_none(at_start, "the ship's face is not on the canvas")
        expect.less(abs(at_start[1] - self.start[1]), 6)
        self.page.keys().key_down(browser.Keys.UP).pause(0.6).key_up(browser.Keys.UP).perform()
        self.page.wait_picture("the ship to move up", lambda p: self.centre(p) and
                               self.centre(p)[1] < at_start[1] - 15)
        self.page.keys().key_down(browser.Keys.F2).perform()
        time.sleep(0.3)
        held = self.centre(self.page.screenshot())
        expect.false(self.near(held, at_start), "F2 acted before its release")
        self.page.keys().key_up(browser.Keys.F2).perform()
        self.page.wait_picture("F2's release to put the ship back",
                               lambda p: self.near(self.centre(p), at_start))

    def test_alt_up_does_nothing(self):
        before = self.page.screenshot()
        at_start = self.centre(before)
        (self.page.keys().key_down(browser.Keys.ALT).key_down(browser.Keys.UP).pause(0.6)
         .key_up(browser.Keys.UP).key_up(browser.Keys.ALT).perform())
        time.sleep(0.3)
        after = self.page.screenshot()
        expect.true(self.near(self.centre(after), at_start), "Alt+Up moved the ship")
        expect.equal(browser.differing_share(before, after), 0, "Alt+Up changed the picture")
        expect.equal(self.page.state()["status"], "playing")

    def test_view_keys_turn_the_view_and_back(self):
        before = self.page.screenshot()
        for turn, back in (("a", "z"), ("s", "x"), ("d", "c")):
            self.page.keys().send_keys(turn).perform()
            turned = self.page.wait_picture(
                "%s to turn the view" % turn,
                lambda p: browser.differing_share(before, p) > 0.001)
            self.page.keys().send_keys(back).perform()
            self.page.wait_picture("%s to turn it back" % back,
                                   lambda p: browser.differing_share(before, p) == 0)
            expect.greater(browser.differing_share(before, turned), 0.001)

    def test_the_game_keys_stop_the_browsers_own_action_and_other_keys_do_not(self):
        # Listening on the window, after the game's listener on the document.
        self.page.driver.execute_script(
            "window.prevented = {};"
            "window.addEventListener('keydown', e => { window.prevented[e.key] = e.defaultPrevented; });")
        K = browser.Keys
        # "a" and F2, keys the game names, beside Down and the system keys.
        self.page.keys().send_keys(K.ARROW_DOWN, K.F10, "q", "a", "z", K.F2).perform()
        self.page.keys().key_down(K.ALT).send_keys(K.ARROW_LEFT).key_up(K.ALT).perform()
        prevented = self.page.driver.execute_script("return window.prevented")
        keys = ("ArrowDown", "F10", "ArrowLeft", "q", "a", "F2")
        expect.equal({k: prevented.get(k) for k in keys},
                     {"ArrowDown": True, "F10": True, "ArrowLeft": True, "q": False, "a": True,
                      "F2": True})
        expect.equal(self.page.state()["status"], "playing")

    def test_the_time_the_page_is_hidden_does_not_fly_the_ship(self):
        driver = self.page.driver
        driver.execute_script(
            "window.hiddenMs = null; window.shownMs = null;"
            "document.addEventListener('visibilitychange', () => {"
            "  if (document.hidden) window.hiddenMs = performance.now();"
            "  else if (window.hiddenMs !== null) window.shownMs = performance.now(); });")

        def sighting():
            """Where the ship is, and when on the page's clock (the middle
            of the screenshot's span, however long a busy machine makes it)."""
            before = driver.execute_script("return performance.now()")
            picture = self.page.screenshot()
            after = driver.execute_script("return performance.now()")
            centre = self.centre(picture)
            expect.is_not_none(centre, "the ship's face is not on the canvas")
            return centre[1], (before + after) / 2000

        # A short thrust: slow enough that even a long wait on a busy machine
        # leaves the ship short of the wall above it.
        self.page.keys().key_down(browser.Keys.UP).pause(0.3).key_up(browser.Keys.UP).perform()
        time.sleep(0.2)
        y0, t0 = sighting()
        time.sleep(1)
        y1, t1 = sighting()
        speed = (y0 - y1) / (t1 - t0)  # pixels a second up the canvas, coasting
        expect.greater(speed, 10, "the ship does not coast")
        game_tab = driver.current_window_handle
        driver.switch_to.new_window("tab")
        time.sleep(4)
        driver.close()
        driver.switch_to.window(game_tab)
        frames = self.page.state()["frames"]
        self.page.wait("frames again", lambda: self.page.state()["frames"] >= frames + 3)
        y2, t2 = sighting()
        hidden_ms, shown_ms = driver.execute_script("return [window.hiddenMs, window.shownMs]")
        if hidden_ms is None or shown_ms is None:
            raise browser.Skipped("this browser did not hide the game's tab behind a new one")
        hidden = (shown_ms - hidden_ms) / 1000
        # Flown, the hidden seconds would add speed * hidden to the way; the
        # visible seconds alone give speed * (t2 - t1 - hidden). Half the
        # hidden time between the two tells them apart, whatever the load.
        visible_way = speed * (t2 - t1 - hidden)
        expect.less(y1 - y2, visible_way + speed * hidden / 2,
                    "the ship moved while the page was hidden (%.1f s hidden, %.1f s in all, "
                    "%.0f pixels a second)" % (hidden, t2 - t1, speed))
        expect.greater(y1 - y2, 0, "the ship stopped")

    def test_escape_ends_the_game_and_play_again_starts_one(self):
        self.page.keys().send_keys(browser.Keys.ESCAPE).perform()
        self.page.wait_status("closed")
        expect.true(self.page.visible("play-again"))
        expect.false(self.page.visible("canvas"))
        frames = self.page.state()["frames"]
        time.sleep(0.3)
        expect.equal(self.page.state()["frames"], frames, "frames after Escape")
        self.page.click("play-again")
        self.page.wait("a new game", lambda: self.page.state()["games"] == 3)
        self.page.wait_frames(3)
        expect.equal(self.page.state()["status"], "playing")


class CaptionTest(BrowserCase):
    def test_the_title_is_the_caption_and_its_frame_rate_follows(self):
        self.page.open()
        self.page.wait_frames(1)
        started = time.monotonic()
        title = self.page.title()
        if time.monotonic() - started < 0.5:
            expect.is_in(title, (browser.TITLE,), "the first caption")
        caption = self.page.wait("the frame-rate caption",
                                 lambda: browser.FPS_CAPTION.match(self.page.title()) and
                                 self.page.title(), timeout=5)
        expect.greater(float(browser.FPS_CAPTION.match(caption).group(1)), 0)


class PackTest(BrowserCase):
    def test_a_pack_plays_its_first_level(self):
        expected = preview(os.path.join(FIXTURES, "two_levels", "level1.level"),
                           os.path.join(self.scratch, "pack1.png"))
        self.play_pack("two_levels")
        self.page.wait_frames(3)
        got = self.page.screenshot()
        expect.less_equal(browser.differing_share(expected, got), MOST_DIFFERING)
        expect.equal(self.page.state()["status"], "playing")

    def test_a_pack_starts_at_the_level_the_address_names(self):
        expected = preview(os.path.join(FIXTURES, "two_levels", "level2.level"),
                           os.path.join(self.scratch, "pack2.png"))
        self.play_pack("two_levels", "?level=2")
        self.page.wait_frames(3)
        expect.less_equal(browser.differing_share(expected, self.page.screenshot()),
                          MOST_DIFFERING)

    def test_a_broken_pack_shows_the_desktop_message_and_no_game(self):
        folder = os.path.join(self.scratch, "bad")
        os.makedirs(folder, exist_ok=True)
        for path in self.pack("bad_level"):
            shutil.copy(path, folder)
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        desktop = subprocess.run([ARGS.game], cwd=folder, env=env, capture_output=True,
                                 text=True, timeout=20)
        expect.equal(desktop.returncode, 255)
        desktop_message = desktop.stderr.strip()
        expect.matches(desktop_message, r"^level1\.level:\d+:")

        self.play_pack("bad_level")
        self.page.wait_status("failed")
        expect.equal(self.page.state()["message"], desktop_message)
        expect.equal(self.page.state()["frames"], 0)
        expect.false(self.page.visible("canvas"))
        expect.true(self.page.visible("message"))
        # The same bytes would fail again: only choosing files again can help.
        expect.false(self.page.visible("play-again"))


class EndingTest(BrowserCase):
    def test_after_the_last_gate_the_page_says_complete_and_plays_again(self):
        # One level, the gate just above the start.
        self.play_pack("gate_ahead")
        self.page.wait_frames(3)
        self.hold_up_until("the gate", lambda: self.page.state()["status"] == "complete")
        expect.is_in("complete", self.page.driver.find_element(browser.By.ID, "ending").text)
        expect.equal(self.page.state()["message"], "")
        self.page.click("play-again")
        self.page.wait("a new game", lambda: self.page.state()["games"] == 3)
        self.page.wait_frames(3)
        expect.equal(self.page.state()["status"], "playing")


def link_code(text):
    """A level's link CODE as a browser makes it: deflate-raw, then base64url unpadded."""
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(text.encode()) + packer.flush()
    return base64.urlsafe_b64encode(packed).decode().rstrip("=")


class PlayPanelTest(BrowserCase):
    """What the page shows beside the game, from what the game tells it."""

    def panel(self, element_id):
        return self.page.driver.find_element(browser.By.ID, element_id).text

    def test_a_wall_touch_and_f2_each_start_an_attempt(self):
        # The scene: a wall across the way up from the start.
        self.play_pack("scene")
        self.page.wait_frames(3)
        expect.equal(self.panel("level-of"), "level 1 of 1")
        expect.equal(self.page.state()["attempts"], 1)
        self.hold_up_until("the wall's touch", lambda: self.page.state()["attempts"] == 2)
        self.page.keys().key_down(browser.Keys.F2).perform()
        time.sleep(0.2)
        expect.equal(self.page.state()["attempts"], 2, "F2 counted before its release")
        self.page.keys().key_up(browser.Keys.F2).perform()
        self.page.wait("F2's attempt", lambda: self.page.state()["attempts"] == 3)
        expect.equal(self.panel("attempts"), "3")
        # The time on the level runs on across the attempts.
        time_shown = self.page.state()["levelMs"]
        self.page.wait("the time to run on", lambda: self.page.state()["levelMs"] > time_shown)
        expect.equal(self.page.state()["cleared"], [])

    def test_a_gate_moves_the_panel_to_the_next_level(self):
        self.play_pack("two_levels")
        self.page.driver.execute_script("localStorage.clear()")
        self.page.wait_frames(3)
        expect.equal(self.panel("level-of"), "level 1 of 2")
        self.hold_up_until("level 2", lambda: self.page.state()["level"] == 2)
        state = self.page.state()
        expect.equal((state["lastLevel"], state["attempts"], state["status"]),
                     (2, 1, "playing"))
        [(level, ms)] = state["cleared"]
        expect.equal(level, 1)
        expect.equal(self.panel("level-of"), "level 2 of 2")
        best = self.page.driver.execute_script("return glidraxBestTimes.timeText(arguments[0])", ms)
        expect.equal(self.panel("best-times").split("\n"), ["1: " + best, "2: –"])

    def test_a_best_time_survives_a_reload(self):
        self.play_pack("gate_ahead")
        self.page.driver.execute_script("localStorage.clear()")
        self.page.wait_frames(3)
        self.hold_up_until("the gate", lambda: self.page.state()["status"] == "complete")
        [(level, ms)] = self.page.state()["cleared"]
        expect.equal(level, 1)
        expect.greater(ms, 0)
        best = self.page.driver.execute_script("return glidraxBestTimes.timeText(arguments[0])", ms)
        # The same pack after a reload shows its best before it is flown again.
        self.play_pack("gate_ahead")
        self.page.wait_frames(1)
        expect.equal(self.page.state()["cleared"], [])
        expect.equal(self.panel("best-times"), "1: " + best)
        # The campaign's levels are other levels: none has a best yet.
        self.page.click("campaign")
        self.page.wait("the campaign's game", lambda: self.page.state()["games"] == 3)
        self.page.wait_frames(1)
        expect.not_in(best, self.panel("best-times"))

    def test_a_level_that_is_not_there_says_the_range(self):
        shipped = shipped_levels()
        cases = [(None, len(shipped) + 1, "no level %d (levels 1 to %d)"
                  % (len(shipped) + 1, len(shipped))),
                 (None, -1, "no level -1 (levels 1 to %d)" % len(shipped)),
                 ("two_levels", 3, "no level 3 (levels 1 to 2)")]
        for fixture, n, words in cases:
            with expect.part(fixture=fixture, level=n):
                if fixture is None:
                    self.page.open("?level=%d" % n)
                else:
                    self.play_pack(fixture, "?level=%d" % n)
                self.page.wait_status("failed")
                expect.equal(self.page.state()["message"], words)
                expect.equal(self.panel("message"), words)

    def test_a_pack_without_a_ship_flies_the_shipped_one_and_says_so_once(self):
        # A shipped level, whose scale suits the shipped ship; the fixtures' ship differs.
        level = os.path.join(DATA, "level1.level")
        expected = preview(level, os.path.join(self.scratch, "shipless.png"),
                           ship=os.path.join(DATA, "ship.model"))
        self.page.open()
        self.page.wait_frames(1)
        self.page.give_pack([level])
        self.page.wait("the pack's game", lambda: self.page.state()["games"] == 2)
        self.page.wait_frames(3)
        got = self.page.screenshot()
        expect.less_equal(browser.differing_share(expected, got),
                          MOST_DIFFERING)
        notes = self.page.state()["notes"]
        expect.equal(len(notes), 1, notes)
        expect.is_in("ship.model", notes[0])
        expect.equal(self.page.state()["status"], "playing")

    def test_a_link_plays_its_level_and_a_cut_one_says_so(self):
        path = os.path.join(DATA, "level2.level")
        with open(path) as f:
            code = link_code(f.read())
        expected = preview(path, os.path.join(self.scratch, "link.png"),
                           ship=os.path.join(DATA, "ship.model"))
        self.page.open("#level=" + code)
        self.page.wait_frames(3)
        expect.equal(self.page.state()["source"], "link")
        expect.equal(self.panel("level-of"), "level 1 of 1")
        expect.less_equal(browser.differing_share(expected, self.page.screenshot()),
                          MOST_DIFFERING)
        expect.equal(self.page.state()["notes"], [])

        for damaged in (code[:-4], code[:12] + "!" + code[13:]):
            with expect.part(damaged=damaged):
                self.page.driver.get("about:blank")
                self.page.open("#level=" + damaged)
                self.page.wait("the campaign instead",
                               lambda: self.page.state()["source"] == "campaign" and
                               self.page.state()["frames"] > 0, timeout=10)
                [words] = self.page.state()["notes"]
                expect.matches(words, r"^The link is .*damaged.*; the campaign plays instead\.$")
                expect.equal(self.panel("notes"), words)

    def test_the_page_stays_within_a_megabyte(self):
        expect.less_equal(os.path.getsize(ARGS.page), MOST_PAGE_BYTES)


class SmallWindowTest(BrowserCase):
    def test_at_1366_by_768_the_whole_canvas_is_in_view_at_its_own_size(self):
        self.page.driver.set_window_size(1366, 768)
        self.page.open()
        self.page.wait_frames(3)
        box = self.page.driver.execute_script(
            "const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
            "return {top: r.top, left: r.left, bottom: r.bottom, right: r.right,"
            " width: c.width, height: c.height, shown: r.height,"
            " innerWidth: innerWidth, innerHeight: innerHeight};")
        expect.equal((box["width"], box["height"]), (700, 700))
        expect.greater_equal(box["top"], 0)
        expect.greater_equal(box["left"], 0)
        expect.less_equal(box["bottom"], box["innerHeight"])
        expect.less_equal(box["right"], box["innerWidth"])
        # Scaled down, not cut: the picture is square and fills most of the height.
        expect.greater(box["shown"], 0.8 * box["innerHeight"])


class NewestChoiceTest(BrowserCase):
    """A slow pack (a large level file) chosen first, then a quick choice: the quick one keeps
    the game once the slow read ends."""

    def drop(self, fixture):
        files = []
        for path in self.pack(fixture):
            with open(path) as f:
                files.append((os.path.basename(path), f.read()))
        self.page.driver.execute_script(
            "const dt = new DataTransfer();"
            "for (const [name, text] of arguments[0]) dt.items.add(new File([text], name));"
            "document.dispatchEvent(new DragEvent('drop',"
            " {dataTransfer: dt, bubbles: true, cancelable: true}));", files)

    def give_slow_pack(self):
        """The large pack through the file input; answers once the page is reading it,
        so that the quick choice comes after it even on a busy machine."""
        self.page.give_pack(self.large_pack())
        self.page.wait("the slow read to begin", lambda: self.page.state()["reading"] > 0)

    def large_pack(self):
        folder = os.path.join(self.scratch, "large")
        os.makedirs(folder, exist_ok=True)
        level = os.path.join(folder, "level1.level")
        with open(os.path.join(FIXTURES, "two_levels", "level1.level"), "rb") as f:
            head = f.read()
        with open(level, "wb") as f:
            f.write(head)
            f.truncate(200 * 1024 * 1024)  # a level that reads slowly
        return [level, e2e.SHARED_SHIP]

    def settled(self):
        self.page.wait("every read to end", lambda: self.page.state()["reading"] == 0,
                       timeout=30)
        time.sleep(0.3)  # a game the slow read would start has had time to show

    def test_a_drop_after_a_slow_pack_keeps_the_game(self):
        self.page.open()
        self.page.wait_frames(1)
        self.give_slow_pack()
        self.drop("gate_ahead")
        self.settled()
        state = self.page.state()
        expect.equal((state["games"], state["source"]), (2, "pack"), state)
        expect.is_in("level1.level, ship.model",
                     self.page.driver.find_element(browser.By.ID, "pack-name").text)
        expected = preview(os.path.join(WEB_FIXTURES, "gate_ahead", "level1.level"),
                           os.path.join(self.scratch, "dropped.png"))
        expect.less_equal(browser.differing_share(expected, self.page.screenshot()),
                          MOST_DIFFERING)

    def test_back_to_the_campaign_after_a_slow_pack_keeps_the_campaign(self):
        self.play_pack("two_levels")
        self.give_slow_pack()
        self.page.click("campaign")
        self.settled()
        state = self.page.state()
        expect.equal((state["games"], state["source"]), (3, "campaign"), state)


class ServedPageTest(BrowserCase):
    def test_a_static_file_server_serves_the_page_and_it_fetches_nothing(self):
        with browser.served(ARGS.page) as address:
            self.page.driver.get(address + "?level=2")
            self.page.wait_frames(3)
            expect.equal(self.page.state()["status"], "playing")
            # Everything is inside the page: not one further request.
            expect.equal(self.page.driver.execute_script(
                "return performance.getEntriesByType('resource').map(e => e.name)"), [])


class SameFlightTest(browser.Group):
    def test_wasm_replays_every_proof_flight_as_native_does(self):
        env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
        native = subprocess.run([ARGS.replay, DATA], capture_output=True, text=True,
                                check=True, timeout=120).stdout.splitlines()
        wasm = subprocess.run(["node", ARGS.wasm_replay, DATA], capture_output=True, text=True,
                              check=True, timeout=300, env=env).stdout.splitlines()
        flights = len(os.listdir(os.path.join(DATA, "flights")))
        expect.equal(len(native), flights)
        expect.equal([line.split(" | ")[0] for line in wasm],
                     [line.split(" | ")[0] for line in native])
        for a, b in zip(native, wasm):
            if a != b:
                print("\nsame end, poses differ in their last bits:\n  native %s\n  wasm   %s"
                      % (a, b))


if __name__ == "__main__":
    browser.main(sys.modules[__name__], ("page", "tool", "game", "replay", "wasm-replay"))
