"""The web page in a real headless Chromium on SwiftShader's software GL,
driven through selenium: what the browser tests and the web benchmark share.
"""

import os
import sys

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys  # noqa: F401  (for the cases)

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import e2e_harness as e2e  # noqa: E402  (the colours, ship_centre)
from pictures import compare, read_picture  # noqa: E402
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

    def __init__(self, page_path):
        options = webdriver.ChromeOptions()
        for argument in CHROMIUM_ARGS:
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.set_page_load_timeout(30)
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
        except e2e.CaseFailed as failed:
            raise AssertionError("%s (page: %s)" % (failed, self.state())) from None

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
