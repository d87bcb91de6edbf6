#!/usr/bin/python3
"""Tests how the driver reads the screen, on screens saved from other machines. Needs no window.

  window_driver_test.py    prints "PASSED FAILED"
"""

import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from window_driver import BAND_COLOUR, BARE_BAND, CODE_COLUMN, DATE_BOX, Box, Picture

CAPTURES = Path(__file__).resolve().parent / "captures"
STOCK_CELLS = CODE_COLUMN._replace(width=950)


class Capture:
    """A saved screen, read in boxes of the window on it."""

    def __init__(self, name, corner):
        self.path = CAPTURES / name
        self.corner = corner

    def picture(self, box):
        x, y = self.corner
        return Picture.from_file(self.path, box._replace(x=x + box.x, y=y + box.y))


CAPTURES_OF_22_ROWS = {
    # A whole screen, whose digits have one pixel line fainter than the rest of their strokes.
    "thin digits": Capture("thin_digits.png", (128, 192)),
    # Only the window, scrolled, with the pointer on a row that is lit.
    "a lit row": Capture("lit_row.png", (0, 0)),
}


class WindowDriverTest(unittest.TestCase):
    def test_each_row_of_text_is_one_line_whatever_its_ground(self):
        for name, capture in CAPTURES_OF_22_ROWS.items():
            for box in CODE_COLUMN, STOCK_CELLS:
                with self.subTest(name, box=box):
                    lines = capture.picture(box).text_lines()
                    self.assertEqual(len(lines), 22)
                    self.assertTrue(all(5 < len(line.lines) < 20 for line in lines))

    def test_a_row_resembles_itself_and_no_other(self):
        capture = CAPTURES_OF_22_ROWS["thin digits"]
        first, second, *_ = capture.picture(STOCK_CELLS).text_lines()
        # As when the same row is looked for at another place.
        lower = STOCK_CELLS._replace(y=STOCK_CELLS.y + 5, height=60)
        again = capture.picture(lower).text_lines()[0]
        self.assertTrue(first.resembles(again))
        self.assertFalse(first.resembles(second))

    def test_only_what_shows_nothing_is_plain(self):
        capture = CAPTURES_OF_22_ROWS["thin digits"]
        band = capture.picture(BARE_BAND)
        self.assertTrue(band.is_plain())
        self.assertTrue(band.holds_only(BAND_COLOUR))
        self.assertFalse(band.holds_only(bytes((100, 0, 0))))
        # The date's strokes are faint, and nowhere as dark as its colour.
        self.assertFalse(capture.picture(DATE_BOX._replace(y=20, width=80, height=10)).is_plain())
        self.assertFalse(capture.picture(Box(40, 12, 100, 24)).is_plain())


def main():
    result = unittest.TestResult()
    unittest.TestLoader().loadTestsFromTestCase(WindowDriverTest).run(result)
    problems = dict(result.failures + result.errors)
    for test, trace in problems.items():
        print(f"{test.id()}\n{trace}", file=sys.stderr)
    passed = result.testsRun - len(problems)
    verdict = "failed" if problems else "ok"
    print(f"   the driver's reading of saved screens: {verdict}", file=sys.stderr)
    print(passed, len(problems))


if __name__ == "__main__":
    main()
