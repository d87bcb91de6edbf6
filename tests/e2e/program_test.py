#!/usr/bin/python3
"""Tests the real limitup.exe from outside, against the stand-in service. Runs inside desktop.sh.

  program_test.py BUILD [WORD]   runs the tests whose names hold WORD, and prints "PASSED FAILED"

A test that fails leaves a picture of the screen in build/BUILD.
"""

import contextlib
import datetime
import json
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from subprocess import DEVNULL

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from stand_in_service import StandInService, invent_pool
from window_driver import (
    CALENDAR,
    CODE_COLUMN,
    DATE_BOX,
    LIMIT_UP_POOL,
    POOL_LIST,
    RESULT_LIST,
    SEARCH_BUTTON,
    WINDOW,
    RunningProgram,
    xdotool,
)

TOKEN = "0123456789abcdef" * 2
ROWS_IN_VIEW = 22
# The cells of a row without its running number, and without the scroll bar.
STOCK_CELLS = CODE_COLUMN._replace(width=950)
INSIDE_DATE_BOX = DATE_BOX._replace(y=20, width=80, height=10)
# The prefix's own code page is 936.
CODE_PAGE_1252 = {"WINE_LOCALE": "C.UTF-8"}
FONT_REPLACEMENTS = r"HKCU\Software\Wine\Fonts\Replacements"
# An installed font without Chinese glyphs: it looks unlike any that the program falls back on.
LATIN_FONT = "DejaVu Sans"


def reply_of(stocks):
    return json.dumps({"data": {"pool": stocks}}).encode()


def shown_message():
    """[caption, text] of the message box that blocks the main window, or [] without one."""
    command = ["wine_run", ROOT / "build/checked/read_message.exe"]
    # Now and then Wine fails to start the reader on a busy machine, so it is given three tries.
    for _ in range(2):
        found = subprocess.run(command, stdout=subprocess.PIPE, encoding="utf-8", check=False)
        if found.returncode == 0:
            return found.stdout.splitlines()
    return subprocess.check_output(command, encoding="utf-8").splitlines()


def quietly(*command, check=True):
    subprocess.run(command, stdin=DEVNULL, stdout=DEVNULL, stderr=DEVNULL, check=check)


def restart_wine():
    """Makes GDI+ read the font replacements again, which it does once for each wineserver."""
    wineserver = "/usr/lib/wine/wineserver64"
    quietly(wineserver, "--kill", check=False)  # Fails when none is running.
    quietly(wineserver, "--wait", check=False)
    quietly(wineserver, "--persistent")
    # Wine's services keep the output of the program that starts them, so they start here.
    quietly("wine_run", "wineboot")


@contextlib.contextmanager
def font_replacements():
    """Gives `replace`, which makes a {family: installed font} map the only font replacements.

    The prefix's own replacements come back at the end, also when a test fails.
    """
    with tempfile.TemporaryDirectory() as folder:
        saved = "Z:" + str(Path(folder, "replacements.reg")).replace("/", "\\")
        quietly("wine_run", "reg", "export", FONT_REPLACEMENTS, saved, "/y")

        def replace(font_of_family):
            quietly("wine_run", "reg", "delete", FONT_REPLACEMENTS, "/f", check=False)
            for family, font in font_of_family.items():
                command = ["reg", "add", FONT_REPLACEMENTS, "/v", family, "/d", font, "/f"]
                quietly("wine_run", *command)
            restart_wine()

        try:
            yield replace
        finally:
            quietly("wine_run", "reg", "delete", FONT_REPLACEMENTS, "/f", check=False)
            quietly("wine_run", "reg", "import", saved)
            restart_wine()


class ProgramTest(unittest.TestCase):
    build = None

    def setUp(self):
        self.service = self.enterContext(StandInService())
        # A copy of the program, so that nobody's own limitup.ini lies beside it.
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        shutil.copy(self.build / "limitup.exe", self.folder)

    @contextlib.contextmanager
    def running(self, **environment):
        """The program, which must afterwards close by its button and end well, without waiting
        for a reply that the service holds back."""
        settings = {"LIMITUP_HOST": self.service.host, "LIMITUP_TOKEN": TOKEN}
        with RunningProgram(self.folder / "limitup.exe", settings | environment) as self.program:
            try:
                yield self.program
                self.program.close()
                self.assertEqual(self.program.exit_code(), 0)
            except Exception:
                picture = self.build / f"{self.id().rpartition('.')[2]}.png"
                subprocess.run(["import", "-silent", "-window", "root", picture], check=False)
                raise

    def expect_rows(self, count):
        self.program.wait_until(f"{count} rows", lambda: self.program.visible_row_count() == count)

    def views(self, program):
        """Brings up one view after another, and names the box that it fills."""
        program.open_pool_list()
        yield POOL_LIST
        program.click_pool_entry(LIMIT_UP_POOL)
        program.point_away()
        self.expect_rows(ROWS_IN_VIEW)
        yield WINDOW
        program.open_calendar()
        yield CALENDAR

    def look(self, **environment):
        """A picture of each view."""
        with self.running(**environment) as program:
            return {box: program.steady_picture(box) for box in self.views(program)}

    def expect_look(self, pictures, **environment):
        with self.running(**environment) as program:
            for box in self.views(program):
                program.wait_until(
                    f"the same {box}", lambda: program.picture(box).resembles(pictures[box])
                )

    def expect_error(self, text):
        """Also dismisses it."""
        self.assertEqual(self.program.wait_until("a message", shown_message), ["错误", text])
        self.expect_rows(0)
        xdotool("key", "Return")
        self.program.wait_until("the message to go", lambda: not shown_message())

    def test_picking_the_pool_asks_for_today_and_the_calendar_for_another_day(self):
        started = datetime.date.today()
        with self.running() as program:
            program.pick_pool(LIMIT_UP_POOL)
            request = self.service.wait_for_request(1)
            today = datetime.datetime.strptime(request.query["date"], "%Y%m%d").date()
            self.assertIn(today, (started, datetime.date.today()))
            target = (
                f"/getTopicZTPool?ut={TOKEN}&dpt=wz.ztzt&Pageindex=0&pagesize=170"
                f"&sort=fbt%3Aasc&date={today:%Y%m%d}"
            )
            self.assertEqual(request.line, f"GET {target} HTTP/1.1")
            self.assertCountEqual(
                request.headers,
                [
                    ("Host", self.service.host),
                    ("Connection", "Keep-Alive"),
                    ("Accept", "*/*"),
                    ("Referer", f"http://{self.service.host}/getTopicZTPool"),
                    ("Accept-Language", "zh-cn"),
                    ("User-Agent", "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)"),
                    ("Content-Type", "application/x-www-form-urlencoded"),
                ],
            )
            self.expect_rows(ROWS_IN_VIEW)

            other_day = today.replace(day=8 if today.day == 9 else 9)
            program.pick_day(other_day)
            self.service.reply_next(body=reply_of(invent_pool("")[:3]))
            program.click(SEARCH_BUTTON)
            self.assertEqual(self.service.wait_for_request(2).query["date"], f"{other_day:%Y%m%d}")
            self.expect_rows(3)
        self.assertEqual(len(self.service.requests), 2)

    def test_the_wheel_brings_row_170_wholly_into_view(self):
        stocks = invent_pool("")
        self.service.reply_next(body=reply_of(stocks[-1:]))
        self.service.reply_next(body=reply_of(stocks))
        with self.running() as program:
            program.pick_pool(LIMIT_UP_POOL)
            program.point_away()
            self.expect_rows(1)
            program.steady_picture()
            [last_stock] = program.picture(STOCK_CELLS).text_lines()

            program.click(SEARCH_BUTTON)
            self.expect_rows(ROWS_IN_VIEW)
            lines = program.picture(STOCK_CELLS).text_lines()
            self.assertFalse(any(line.resembles(last_stock) for line in lines))
            program.click(RESULT_LIST)
            program.scroll_down(notches=55)
            program.wait_until(
                "the last stock at the bottom",
                lambda: program.picture(STOCK_CELLS).text_lines()[-1].resembles(last_stock),
            )

    def test_only_the_limit_up_pool_is_asked_for_even_with_an_emptied_date(self):
        with self.running() as program:
            program.click(SEARCH_BUTTON)
            program.pick_pool(LIMIT_UP_POOL + 1)
            program.click(SEARCH_BUTTON)
            program.open_calendar()
            program.pick_pool(LIMIT_UP_POOL)
            self.expect_rows(ROWS_IN_VIEW)
            self.assertFalse(program.shows_calendar())
            date_box = program.steady_picture(INSIDE_DATE_BOX)
            self.assertTrue(date_box.is_plain(), "the date box still shows a date or a caret")
        self.assertEqual([request.query["date"] for request in self.service.requests], [""])

    def test_a_failure_empties_the_list_and_says_why_and_the_next_search_works(self):
        service = self.service
        failures = [
            ("无法连接行情服务。", service.drop_next),
            # A service that never answers is given up after its time-out.
            ("无法连接行情服务。", service.hold_next),
            ("行情服务返回错误（HTTP 500）。", lambda: service.reply_next(status=500)),
            ("行情服务的应答不是有效的 JSON。", lambda: service.reply_next(body=b"<html>")),
        ]
        with self.running() as program:
            program.pick_pool(LIMIT_UP_POOL)
            self.expect_rows(ROWS_IN_VIEW)
            for message, arrange_failure in failures:
                arrange_failure()
                program.click(SEARCH_BUTTON)
                self.expect_error(message)
                program.click(SEARCH_BUTTON)
                self.expect_rows(ROWS_IN_VIEW)

            service.reply_next(body=b'{"data": null}')
            program.click(SEARCH_BUTTON)
            self.expect_rows(0)
            self.assertEqual(shown_message(), [])

    def test_without_a_token_nothing_is_sent_until_the_settings_file_gives_one(self):
        with self.running(LIMITUP_TOKEN="") as program:
            program.pick_pool(LIMIT_UP_POOL)
            self.expect_error("服务地址或访问令牌未设置或无效，请检查 limitup.ini。")
            (self.folder / "limitup.ini").write_text(f"[service]\ntoken={TOKEN}\n")
            program.click(SEARCH_BUTTON)
            self.expect_rows(ROWS_IN_VIEW)
        self.assertEqual([request.query["ut"] for request in self.service.requests], [TOKEN])

    def test_during_a_request_no_other_starts_and_closing_ends_the_program_well(self):
        self.service.hold_next()
        with self.running() as program:
            program.pick_pool(LIMIT_UP_POOL)
            self.service.wait_for_request(1)
            program.click(SEARCH_BUTTON)
        # The reply is still held back.
        self.assertEqual(len(self.service.requests), 1)

    def test_closing_during_a_trickling_body_ends_the_program(self):
        # Its body would take over ten minutes.
        for chunked in False, True:
            with self.subTest(chunked=chunked):
                self.service.trickle_next(seconds_per_byte=0.02, chunked=chunked)
                before = self.service.trickled_bytes
                with self.running() as program:
                    program.pick_pool(LIMIT_UP_POOL)
                    program.wait_until(
                        "the body to be under way",
                        lambda: self.service.trickled_bytes > before + 10,
                    )
                self.assertLess(self.service.trickled_bytes - before, 1000)

    def test_the_window_looks_the_same_on_a_system_with_code_page_1252(self):
        self.expect_look(self.look(), **CODE_PAGE_1252)

    def test_the_window_looks_the_same_where_neither_family_name_is_known(self):
        usual = self.look()
        with font_replacements() as replace:
            replace({})
            for environment in {}, CODE_PAGE_1252:
                with self.subTest(**environment):
                    self.expect_look(usual, **environment)

    def test_simsun_serves_where_the_chinese_family_name_is_not_known(self):
        with font_replacements() as replace:
            replace({"宋体": LATIN_FONT})
            latin = self.look(**CODE_PAGE_1252)
            replace({"SimSun": LATIN_FONT})
            self.expect_look(latin, **CODE_PAGE_1252)


def main(build_name, word=""):
    ProgramTest.build = ROOT / "build" / build_name
    loader = unittest.TestLoader()
    loader.testNamePatterns = [f"*{word}*"]
    result = unittest.TestResult()
    loader.loadTestsFromTestCase(ProgramTest).run(result)

    problems = dict(result.failures + result.errors)
    for test, trace in problems.items():
        print(f"{test.id()}\n{trace}", file=sys.stderr)
    passed = result.testsRun - len(problems)
    verdict = f"{'failed' if problems else 'ok'} ({passed} of {result.testsRun})"
    print(f"   build/{build_name}/limitup.exe: {verdict}", file=sys.stderr)
    print(passed, len(problems))


if __name__ == "__main__":
    main(*sys.argv[1:])
