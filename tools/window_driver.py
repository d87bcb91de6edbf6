"""Works limitup.exe from outside, as a user does: with the real mouse, looking at the screen.

It runs inside desktop.sh. Points and boxes are in pixels from the main window's top-left corner.
"""

import dataclasses
import os
import re
import subprocess
import time
from statistics import median
from typing import NamedTuple

# The 32-bit build may run in an emulator, on a busy machine.
PATIENCE_SECONDS = int(os.environ.get("LIMITUP_TEST_SECONDS", 60))
POLL_SECONDS = 0.1


class Box(NamedTuple):
    x: int
    y: int
    width: int
    height: int

    @property
    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2


WINDOW = Box(0, 0, 1024, 640)
POOL_SELECTOR = Box(40, 12, 100, 24)
POOL_LIST = Box(40, 36, 100, 120)  # The selector's drop-down list, while it is open.
DATE_BOX = Box(245, 14, 90, 21)
SEARCH_BUTTON = Box(353, 13, 77, 23)
CLOSE_BUTTON = Box(979, 7, 39, 19)
CALENDAR = Box(242, 35, 210, 160)
RESULT_LIST = Box(10, 80, 1005, 554)
CODE_COLUMN = Box(48, 80, 80, 550)  # Stops short of the window's pale edge.
BARE_BAND = Box(600, 10, 20, 10)  # Of the red band at the top, where there is no control.

BAND_COLOUR = bytes((153, 0, 0))
# Pictures are read so that another rasteriser, hinting or font version cannot tip them over.
# Text is at least this much brighter than the ground of its pixel line (over 60 in the thinnest
# strokes seen, 130 in most), and rows of text are parted by at least this many lines without any.
# Inside a row the gaps are shorter, even where a stroke is too faint to count.
INK_CONTRAST = 40
LINE_GAP = 4
# Two pictures of the same thing differ by no more than this in any channel of any pixel.
COLOUR_MARGIN = 24
ENTRY_HEIGHT = 18
DAY_WIDTH, DAY_HEIGHT = 30, 20
LIMIT_UP_POOL = 2
LEFT_BUTTON, WHEEL_DOWN = 1, 5


@dataclasses.dataclass(frozen=True)
class Picture:
    """Lines of pixels from top to bottom, three bytes to a pixel."""

    lines: tuple[bytes, ...] = dataclasses.field(repr=False)

    @classmethod
    def from_pixels(cls, pixels, width):
        step = 3 * width
        return cls(tuple(pixels[at : at + step] for at in range(0, len(pixels), step)))

    @classmethod
    def from_file(cls, path, box):
        """The box of a picture file, such as a saved screen."""
        return cls.from_pixels(read_pixels(["convert", path], box), box.width)

    def text_lines(self):
        """A picture of each line of light text on a darker ground, cut to the height of its ink.

        The ground is that of each pixel line, so that a lit or selected row counts the same.
        """
        ink = "".join(
            "#" if max(line) - median(line) > INK_CONTRAST else " " for line in self.lines
        )
        text = re.finditer(rf"#(?: {{0,{LINE_GAP - 1}}}#)*", ink)
        return [Picture(self.lines[run.start() : run.end()]) for run in text]

    def resembles(self, other):
        """Whether both have one size, and no channel of a pixel differs by more than the margin."""
        return len(self.lines) == len(other.lines) and all(
            mine == theirs
            or len(mine) == len(theirs)
            and all(abs(a - b) <= COLOUR_MARGIN for a, b in zip(mine, theirs))
            for mine, theirs in zip(self.lines, other.lines)
        )

    def holds_only(self, colour):
        """Whether every pixel is within the margin of the colour, three bytes."""
        return self.resembles(Picture(tuple(colour * (len(line) // 3) for line in self.lines)))

    def is_plain(self):
        """Whether it shows nothing on its ground: no text, line or caret."""
        return self.holds_only(self.lines[0][:3])


SCREEN = ["import", "-silent", "-window", "root"]


def read_pixels(command, box, target="rgb:-"):
    """Crops what an ImageMagick command reads to the box: RGB bytes, unless told otherwise."""
    area = f"{box.width}x{box.height}+{box.x}+{box.y}"
    crop = ["-crop", area, "+repage", "-depth", "8", target]
    return subprocess.run([*command, *crop], stdout=subprocess.PIPE, check=True).stdout


def xdotool(*arguments):
    """Gives its output. That is empty when it finds no window, or the window has just gone."""
    command = ["xdotool", *map(str, arguments)]
    return subprocess.run(command, capture_output=True, text=True, check=False).stdout


def visible_windows():
    """The program's windows, as boxes on the screen."""
    report = xdotool("search", "--onlyvisible", "--class", "limitup", "getwindowgeometry", "%@")
    found = re.findall(r"Position: (-?\d+),(-?\d+).*\s+Geometry: (\d+)x(\d+)", report)
    return [Box(*map(int, numbers)) for numbers in found]


def window_of_width(width):
    return next((box for box in visible_windows() if box.width == width), None)


class RunningProgram:
    """Starts the program for the length of a `with` block, which begins once its window is up."""

    def __init__(self, path, environment=None):
        self._command = ["wine_run", path]
        self._environment = os.environ | (environment or {})

    def __enter__(self):
        self._process = subprocess.Popen(
            self._command, env=self._environment, stdin=subprocess.DEVNULL, stdout=2
        )
        try:
            self.wait_until("the main window", self._has_opened)
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, *_):
        self._stop()

    def wait_until(self, what, condition):
        """Gives the condition's first true value. Fails if the program ends, or none comes."""
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not (value := condition()):
            if (code := self._process.poll()) is not None:
                raise RuntimeError(f"the program ended with code {code} before {what}")
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {PATIENCE_SECONDS} s for {what}")
            time.sleep(POLL_SECONDS)
        return value

    def picture(self, box=WINDOW):
        return Picture.from_pixels(read_pixels(SCREEN, self._on_screen(box)), box.width)

    def steady_picture(self, box=WINDOW):
        """A picture taken once the fades have ended."""
        seen = []

        def is_steady():
            seen.append(self.picture(box))
            return seen[-5:].count(seen[-1]) == 5

        self.wait_until("the window to come to rest", is_steady)
        return seen[-1]

    def save_picture(self, path):
        read_pixels(SCREEN, self._on_screen(WINDOW), f"png:{path}")

    def visible_row_count(self):
        return len(self.picture(CODE_COLUMN).text_lines())

    def point_at(self, x, y):
        xdotool("mousemove", self._window.x + x, self._window.y + y)

    def point_away(self):
        """Leaves no control under the pointer."""
        self.point_at(*BARE_BAND.centre)

    def click(self, box):
        self.point_at(*box.centre)
        xdotool("click", LEFT_BUTTON)

    def scroll_down(self, notches):
        xdotool("click", "--repeat", notches, "--delay", 10, WHEEL_DOWN)

    def open_pool_list(self):
        self.click(POOL_SELECTOR)
        self.wait_until("the selector's list", lambda: window_of_width(POOL_LIST.width))

    def pick_pool(self, entry):
        """Opens the selector's list and clicks an entry, counted from 1."""
        self.open_pool_list()
        self.click_pool_entry(entry)

    def click_pool_entry(self, entry):
        """Clicks an entry of the open list, counted from 1."""
        top = POOL_LIST.y + (entry - 1) * ENTRY_HEIGHT
        self.click(POOL_LIST._replace(y=top, height=ENTRY_HEIGHT))
        self.wait_until("its closing", lambda: not window_of_width(POOL_LIST.width))

    def open_calendar(self):
        self.click(DATE_BOX)
        self.wait_until("the calendar", self.shows_calendar)

    def shows_calendar(self):
        # Its ground is pale, where the window's own is nearly black.
        return min(self.picture(Box(CALENDAR.x + 3, CALENDAR.y + 100, 1, 1)).lines[0]) > 128

    def pick_day(self, date):
        """Opens the calendar and clicks a day of the month that it shows."""
        self.open_calendar()
        cells_before_month = date.replace(day=1).isoweekday() % 7
        week, weekday = divmod(cells_before_month + date.day - 1, 7)
        x, y = CALENDAR.x + weekday * DAY_WIDTH, CALENDAR.y + (2 + week) * DAY_HEIGHT
        self.click(Box(x, y, DAY_WIDTH, DAY_HEIGHT))
        self.wait_until("its closing", lambda: not self.shows_calendar())

    def close(self):
        """Clicks the close button, and waits for the window to go."""
        # An emulator that dies may be reported as exit code 0, so the window has to be seen first.
        self.wait_until("the close button", visible_windows)
        self.click(CLOSE_BUTTON)
        self.wait_until("the window to close", lambda: not visible_windows())

    def exit_code(self):
        return self._process.wait(PATIENCE_SECONDS)

    def _has_opened(self):
        self._window = window_of_width(WINDOW.width)
        return self._window and self.picture(BARE_BAND).holds_only(BAND_COLOUR)

    def _on_screen(self, box):
        return box._replace(x=self._window.x + box.x, y=self._window.y + box.y)

    def _stop(self):
        self._process.terminate()
        self._process.wait()
        deadline = time.monotonic() + PATIENCE_SECONDS
        while visible_windows() and time.monotonic() < deadline:
            time.sleep(POLL_SECONDS)
