#!/usr/bin/env python3
"""The end-to-end harness: the real game on its own Xvfb, driven with real keys.

The runners of cases (run_e2e.py for the game's own cases on Linux,
hardening_cases.py, preview_cases.py, the Wine and package runners) import
this module and call run(CASES) with their table of cases; each runner's
command line is

    RUNNER [--list] [CASE ...]   (no case: all of them, one after another)

The command that starts the game comes from GLIDRAX_GAME_CMD, split like a
shell command line, for example "/path/build/shell/glidrax" or
"wine /path/glidrax.exe"; a level argument, where a case needs one, is
appended. Each case runs the game in a scratch folder of its own
(tests/support/case_runner.py) holding copies of one fixture folder from
tests/e2e/fixtures and of the ship model all of them share,
tests/e2e/fixtures/ship.model, on an X server of its own, and stops every
process it started, whatever happens. Set GLIDRAX_E2E_KEEP to a folder to keep
every screenshot there as PNG (a failure keeps its last one in the case's
scratch folder, whose path is printed).
"""

import ctypes
import dataclasses
import os
import re
import shlex
import shutil
import subprocess
import sys
import time
from collections.abc import Callable

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import case_runner  # noqa: E402
from pictures import Picture, parse_ppm  # noqa: E402,F401  (for the runners)
from process_group import start_group, stop_group  # noqa: E402
from waiting import CaseFailed, check, wait_for  # noqa: E402,F401  (for the runners)
from x_display import TITLE, VIEW_HALF_WIDTH, WINDOW_SIZE, start_xvfb  # noqa: E402

FIXTURES = os.path.join(HERE, "fixtures")
SHARED_SHIP = os.path.join(FIXTURES, "ship.model")
SIZE = WINDOW_SIZE  # the window's width and height
# The caption once the first second's frame rate is known.
FPS_CAPTION = re.compile(r"^" + re.escape(TITLE) + r" FPS:(\d+\.\d\d)$")


def whole_window(session):
    """The OpenGL picture fills the window: (left, top, width, height)."""
    return (0, 0, SIZE, SIZE)


@dataclasses.dataclass(frozen=True)
class Settings:
    """What the cases need to know of the platform the game runs on."""
    # Where the OpenGL picture lies on the screen, once the window is found.
    # Where the platform draws the title bar and the border itself
    # (Windows), it is the client area inside them.
    picture_area: Callable = whole_window
    # Every frame sleeps until at least 10 ms have passed by the platform's
    # tick counter, so the caption stays at or below 100 where that counter
    # keeps up with real time.
    caption_fps_limit: float = 101


LINUX = Settings()

# Colours as the driver draws them. With the frustum on the model-view matrix,
# Mesa lights a channel c as min(255, c * (0.2 + 1.2 nz)), nz being the stored
# normal's component towards the viewer: a unit normal facing the viewer
# brightens a channel by 1.4 (clamped), one of length 0.5 gives 0.8 of it, one
# facing away 0.2 (the ambient part alone).
BLACK = (0, 0, 0)
YELLOW = (255, 255, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)
FACE = (200, 100, 50)


def lit(colour, nz):
    factor = 0.2 + 1.2 * max(0.0, nz)
    return tuple(min(255, round(c * factor)) for c in colour)


class XServer:
    """An Xvfb of our own on a free display."""

    def __init__(self):
        self.process, self.display = start_xvfb()
        if self.display is None:
            self.stop()
            raise CaseFailed("Xvfb did not start")

    def stop(self):
        stop_group(self.process)


class Session:
    """One case: a folder, a display, the game, and the tools that drive it."""

    def __init__(self, name, fixture, settings, scratch):
        self.name = name
        self.settings = settings
        self.picture = whole_window(self)
        self.folder = scratch.folder
        if fixture:
            shutil.copy(SHARED_SHIP, self.folder)
            for entry in os.listdir(os.path.join(FIXTURES, fixture)):
                shutil.copy(os.path.join(FIXTURES, fixture, entry), self.folder)
        self.x = XServer()
        # What the game and its libraries keep in a home goes to the case's
        # own. Mesa's software renderer draws on one thread: the case takes
        # two processors, the game and its X server.
        self.env = scratch.environment(DISPLAY=self.x.display, LIBGL_ALWAYS_SOFTWARE="1",
                                       LP_NUM_THREADS="1")
        self.game = None
        self.window = None
        self.shots = 0
        self.last_picture = None
        self.stdout_path = os.path.join(self.folder, "game.stdout")
        self.stderr_path = os.path.join(self.folder, "game.stderr")

    # The game.
    def start(self, *arguments):
        command = shlex.split(os.environ["GLIDRAX_GAME_CMD"]) + list(arguments)
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.game = start_group(command, cwd=self.folder, env=self.env, stdout=out,
                                    stderr=err, stdin=subprocess.DEVNULL)

    def wait_exit(self, timeout=10):
        try:
            return self.game.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise CaseFailed("the game did not end within %s s" % timeout)

    def wait_exit_holding(self, key, timeout=10):
        """Holds `key` down until the game ends; answers its exit code."""
        self.key("keydown", key)
        try:
            return self.wait_exit(timeout)
        finally:
            if self.game.poll() is None:
                self.key("keyup", key)

    def stderr(self):
        with open(self.stderr_path, "rb") as err:
            return err.read().decode(errors="replace")

    # X tools, each with a timeout.
    def tool(self, *command, timeout=10, check_result=True):
        try:
            done = subprocess.run(command, env=self.env, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise CaseFailed("%s timed out" % command[0])
        if check_result and done.returncode != 0:
            raise CaseFailed("%s failed: %s" % (" ".join(command), done.stderr.decode()))
        return done.stdout

    def find_window(self, timeout=15):
        """Waits for the game's window to be shown and focuses it."""
        deadline = time.monotonic() + timeout
        while True:
            check(self.game.poll() is None,
                  "the game ended (code %s) before its window appeared: %s"
                  % (self.game.returncode, self.stderr()))
            found = self.tool("xdotool", "search", "--onlyvisible", "--name", "^" + TITLE,
                              check_result=False).split()
            if found:
                self.window = found[0].decode()
                break
            check(time.monotonic() < deadline, "no game window appeared")
            time.sleep(0.05)
        # Without a window manager the focus follows the pointer.
        self.tool("xdotool", "mousemove", str(SIZE // 2), str(SIZE // 2))
        self.tool("xdotool", "windowfocus", "--sync", self.window, check_result=False)
        self.picture = self.settings.picture_area(self)
        return self.window

    def to_pixel(self, x, y):
        """World point -> screen pixel at zero camera angles."""
        left, top, width, height = self.picture
        return (left + round((x / VIEW_HALF_WIDTH + 1) * width / 2),
                top + round((1 - y / VIEW_HALF_WIDTH) * height / 2))

    def caption(self):
        return self.tool("xdotool", "getwindowname", self.window).decode().rstrip("\n")

    def geometry(self):
        info = self.tool("xwininfo", "-id", self.window).decode()

        def field(label):
            return int(re.search(label + r":\s+(-?\d+)", info).group(1))

        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                field("Height"))

    def screenshot(self, label="shot"):
        picture = parse_ppm(self.tool("import", "-window", "root", "-depth", "8", "ppm:-"))
        self.shots += 1
        keep = os.environ.get("GLIDRAX_E2E_KEEP")
        name = "%s-%02d-%s.png" % (self.name, self.shots, label)
        if keep:
            os.makedirs(keep, exist_ok=True)
            picture.save_png(os.path.join(keep, name))
        self.last_picture = (name, picture)
        return picture

    def key(self, action, *keys):
        self.tool("xdotool", action, *keys)

    def send_close_request(self):
        """WM_DELETE_WINDOW, as a window manager's close button sends it."""
        xlib = ctypes.CDLL("libX11.so.6")
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XInternAtom.restype = ctypes.c_ulong
        xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                    ctypes.c_void_p]
        xlib.XFlush.argtypes = [ctypes.c_void_p]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                        ("pad", ctypes.c_long * 24)]  # an XEvent is at least 24 longs

        display = xlib.XOpenDisplay(self.x.display.encode())
        check(display, "cannot open the display to send a close request")
        try:
            event = ClientMessage()
            event.type = 33  # ClientMessage
            event.window = int(self.window)
            event.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
            event.format = 32
            event.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            event.data[1] = 0  # CurrentTime
            check(xlib.XSendEvent(display, event.window, 0, 0, ctypes.byref(event)) != 0,
                  "XSendEvent failed")
            xlib.XFlush(display)
        finally:
            xlib.XCloseDisplay(display)

    def close(self):
        if self.game is not None:
            stop_group(self.game)
        self.x.stop()

    def keep_for_failure(self):
        """What a failure's report shows and keeps: how the game ended, if it
        did, and the last screenshot, in the case's folder."""
        notes = []
        if self.game is not None and self.game.poll() is not None:
            notes.append("game exit code %s, stderr: %r" % (self.game.returncode, self.stderr()))
        if self.last_picture:
            name, picture = self.last_picture
            picture.save_png(os.path.join(self.folder, name))
        return notes


# Helpers shared by the cases.

def ship_centre(picture, colour=FACE, box=(0, 0, SIZE, SIZE)):
    """Centre of the pixels showing the ship's fully lit face colour, or None."""
    found = picture.pixels_like(colour, box, tolerance=30)
    if len(found) < 20:
        return None
    return (sum(p[0] for p in found) / len(found), sum(p[1] for p in found) / len(found))


def wait_for_picture(session, what, predicate, timeout=10):
    """Screenshots until predicate(picture) holds; answers that picture. A
    picture that still changes is progress (see wait_for): the game is
    drawing and moving, only slower than on an idle machine."""
    last = {}

    def attempt():
        picture = session.screenshot(what.replace(" ", "-"))
        last["picture"] = picture.rgb
        return picture if predicate(picture) else None

    return wait_for(what, attempt, timeout, interval=0.02,
                    progress=lambda: hash(last.get("picture")))


def first_frame(session):
    """Waits until the level is on screen: the gate's middle white, and the
    background black (a window's own background brush may show first)."""
    gate, background = session.to_pixel(0.9, 0), session.to_pixel(-0.9, -0.9)
    return wait_for_picture(session, "the first frame", lambda p: p.matches(*gate, WHITE, 40) and
                            p.matches(*background, BLACK, 24))


def through_the_last_gate(session, timeout=8):
    """Up held through the last level's gate: the game ends with 0, saying nothing."""
    code = session.wait_exit_holding("Up", timeout=timeout)
    check(code == 0, "passing the last gate gave exit code %s" % code)
    check(session.stderr() == "", "unexpected output: %r" % session.stderr())


def message_box(session, title, timeout=15):
    """Waits for a shown top-level window of exactly this title and answers
    its id. SDL's box names itself in UTF-8 only, which xdotool does not
    match, so the window tree is read instead."""
    deadline = time.monotonic() + timeout
    while True:
        check(session.game.poll() is None,
              "the game ended (code %s) with no box open" % session.game.returncode)
        tree = session.tool("xwininfo", "-root", "-children").decode(errors="replace")
        found = re.search(r"^\s*(0x[0-9a-f]+) \"%s\":" % re.escape(title), tree, re.M)
        if found:
            window = str(int(found.group(1), 16))
            if "IsViewable" in session.tool("xwininfo", "-id", window).decode():
                return window
        check(time.monotonic() < deadline, "no message box appeared")
        time.sleep(0.05)


def expect_error_box(session, line_pattern):
    """The game's error line, matching line_pattern, on standard error and in
    SDL's message box: the game waits on the box, and closing it ends the
    game with 255."""
    session.window = message_box(session, "Glidrax")
    line = session.stderr().strip()
    check(re.fullmatch(line_pattern, line), "stderr %r" % line)
    left, top, width, height = session.geometry()
    # SDL draws the line in light text on a dark face above its OK button, in
    # a fixed font of about 6 pixels a character: the text must span the
    # whole line, not a word of it.
    picture = session.screenshot("box")
    text = picture.pixels_like(WHITE, (left, top, left + width, top + height * 2 // 5),
                               tolerance=100)
    span = max(x for x, _ in text) - min(x for x, _ in text) if text else 0
    check(span >= 5 * len(line), "the box's text spans %d pixels for a line of %d characters"
          % (span, len(line)))
    time.sleep(0.3)
    check(session.game.poll() is None, "the game ended while its box was open")
    session.send_close_request()
    code = session.wait_exit()
    check(code == 255, "exit code %s after closing the box, expected 255" % code)


def run_case(case, settings, scratch):
    """One case on an X server of its own, in the scratch folder."""
    function, fixture = case
    session = None
    try:
        session = Session(scratch.name, fixture, settings, scratch)
        function(session)
    except BaseException:
        if session is not None:
            scratch.notes += session.keep_for_failure()
        raise
    finally:
        if session is not None:
            session.close()


def main(arguments, cases, settings=LINUX):
    """The command line of a runner of `cases` (see case_runner): --list, or
    the cases named (all of them when none is), run with `settings`."""
    if arguments[:1] != ["--list"] and "GLIDRAX_GAME_CMD" not in os.environ:
        print("set GLIDRAX_GAME_CMD to the command that starts the game")
        return 2
    return case_runner.run_cases(cases, lambda name, case, scratch: run_case(case, settings,
                                                                            scratch),
                                 arguments, runner="e2e")


def run(cases, settings=LINUX, arguments=None, game=None):
    """Runs main on `arguments` (this process's command line when None) and
    exits with its code; `game` starts the game where GLIDRAX_GAME_CMD is not set."""
    case_runner.stop_cleanly()
    if game:
        os.environ.setdefault("GLIDRAX_GAME_CMD", game)
    sys.exit(main(sys.argv[1:] if arguments is None else arguments, cases, settings))


def own_paths(count, usage):
    """A runner's own first `count` arguments, each a path made whole, and
    the rest of its command line; `usage` and exit 2 where they are missing."""
    if len(sys.argv) <= count:
        print(usage)
        sys.exit(2)
    return [os.path.abspath(path) for path in sys.argv[1:count + 1]], sys.argv[count + 1:]
