"""The web page in a real headless Chromium on SwiftShader's software GL,
driven through selenium: what the browser tests and the web benchmark share,
and the browser tests' runner on tests/support/case_runner.py.

A browser test file holds classes of Group (PageGroup: one page for all its
cases), each a group of cases that share what it opens; every test_ method
is a case named CLASS.METHOD, run in a scratch folder of its own
(self.scratch); main(module, names) reads the command line and runs them,
the groups and their cases in the order of their names.
"""

import argparse
import contextlib
import functools
import http.server
import os
import threading
import sys
import traceback

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys  # noqa: F401  (for the cases)

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import e2e_harness as e2e  # noqa: E402  (the colours, ship_centre)
import case_runner  # noqa: E402
from case_runner import Skipped  # noqa: E402,F401  (for the cases)
from pictures import compare, read_picture  # noqa: E402
from waiting import CaseFailed  # noqa: E402
from x_display import WINDOW_SIZE, world_to_pixel  # noqa: E402

SIZE = WINDOW_SIZE
FPS_CAPTION = e2e.FPS_CAPTION
TITLE = e2e.TITLE

CHROMIUM_ARGS = [
    "--headless=new", "--no-sandbox", "--disable-gpu-sandbox",
    # WebGL on SwiftShader, the software renderer Chromium carries.
    "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--window-size=1200,900", "--force-device-scale-factor=1",
    # A page in a headless window must keep its animation frames coming.
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    # Nothing may reach the network: the page needs none of it.
    "--no-proxy-server", "--disable-background-networking", "--disable-sync",
    "--no-first-run", "--disable-extensions",
]


read_png = read_png_file = read_picture  # bytes, or a file's path


def differing_share(a, b, levels=2):
    """The share of pixels where some channel differs by more than `levels`."""
    return compare(a, b, levels).share


to_pixel = world_to_pixel  # at zero camera angles


class Page:
    """One headless Chromium showing the page; closed with close()."""

    def __init__(self, page_path, watch=None):
        """`watch`: a script run in every document before the page's own."""
        options = webdriver.ChromeOptions()
        for argument in CHROMIUM_ARGS:
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_page_load_timeout(30)
        if watch:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": watch})
        self.url = "file://" + os.path.abspath(page_path)

    def close(self):
        self.driver.quit()

    def open(self, query=""):
        self.driver.get(self.url + query)

    def state(self):
        return self.driver.execute_script("return window.glidraxPage")

    def wait(self, what, predicate, timeout=15, interval=0.05):
        try:
            return e2e.wait_for(what, predicate, timeout, interval)
        except CaseFailed as failed:
            raise CaseFailed("%s (page: %s)" % (failed, self.state())) from None

    def wait_frames(self, frames=3):
        self.wait("%d frames" % frames, lambda: (self.state() or {}).get("frames", 0) >= frames)

    def wait_status(self, status):
        self.wait("the page to say " + status,
                  lambda: (self.state() or {}).get("status") == status)

    def screenshot(self):
        canvas = self.driver.find_element(By.ID, "canvas")
        return read_png(canvas.screenshot_as_png)

    def wait_picture(self, what, predicate, timeout=10):
        def attempt():
            picture = self.screenshot()
            return picture if predicate(picture) else None
        return self.wait(what, attempt, timeout, interval=0.02)

    def give_pack(self, paths):
        self.driver.find_element(By.ID, "pack").send_keys("\n".join(os.path.abspath(p)
                                                                   for p in paths))

    def keys(self):
        return ActionChains(self.driver)

    def title(self):
        return self.driver.title

    def visible(self, element_id):
        return self.driver.find_element(By.ID, element_id).is_displayed()

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(page_path):
    """The page's folder served by a static file server on this machine
    alone, for the time of the block: answers the page's address there."""
    handler = functools.partial(_QuietHandler, directory=os.path.dirname(page_path))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield "http://127.0.0.1:%d/%s" % (server.server_address[1], os.path.basename(page_path))
    finally:
        server.shutdown()
        server.server_close()


class Group:
    """Cases that share what open_group sets up (a page, most often) until
    close_group; before and after run around each case."""

    scratch = None  # the case's own folder

    @classmethod
    def open_group(cls):
        pass

    @classmethod
    def close_group(cls):
        pass

    def before(self):
        pass

    def after(self):
        pass


class PageGroup(Group):
    """Cases that share one Chromium showing the page --page names."""

    page = None
    watch = None  # see Page

    @classmethod
    def open_group(cls):
        cls.page = Page(options.page, cls.watch)

    @classmethod
    def close_group(cls):
        cls.page.close()


options = None  # the command line's, once main has read it


def cases_of(module):
    """CLASS.METHOD -> (class, method) for every Group class in `module`."""
    cases = {}
    for _, group in sorted(vars(module).items()):
        if isinstance(group, type) and issubclass(group, Group):
            for method in sorted(m for m in dir(group) if m.startswith("test_")):
                cases["%s.%s" % (group.__name__, method)] = (group, method)
    return cases


def main(module, names):
    """The command line of a browser test file: --NAME FILE for each of
    `names` (module.ARGS.NAME, the file's whole path), then the case names."""
    global options
    parser = argparse.ArgumentParser(description=module.__doc__.split("\n")[0])
    for name in names:
        parser.add_argument("--" + name, required=True)
    options, rest = parser.parse_known_args()
    for name in vars(options):
        setattr(options, name, os.path.abspath(getattr(options, name)))
    module.ARGS = options
    run(module, rest)


def run(module, arguments):
    """Runs the cases of `module` the command line picks; exits with the code."""
    opened = {"group": None, "error": None}

    def close():
        if opened["group"] is not None and opened["error"] is None:
            opened["group"].close_group()
        opened["group"] = None

    def run_case(name, case, scratch):
        group, method = case
        if opened["group"] is not group:
            close()
            opened["group"], opened["error"] = group, None
            try:
                group.open_group()
            except Exception as error:
                opened["error"] = error
                traceback.print_exc()
        if opened["error"] is not None:
            raise CaseFailed("%s did not open: %r" % (group.__name__, opened["error"]))
        test = group()
        test.scratch = scratch.folder
        test.before()
        try:
            getattr(test, method)()
        except BaseException:
            try:
                test.after()
            except Exception as error:  # shown, after the case's own failure
                scratch.notes.append("and after the case: %s" % error)
            raise
        test.after()

    case_runner.stop_cleanly()
    try:
        code = case_runner.run_cases(cases_of(module), run_case, arguments, runner="web")
    finally:
        close()
    sys.exit(code)
