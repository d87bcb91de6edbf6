#!/usr/bin/env python3
"""A stand-in for the market-data service, for trying and testing limitup. Its data is made up.

Run as a program, it prints its address, "127.0.0.1:PORT", as one line and serves until it is
stopped. That line is a value for LIMITUP_HOST; any token is accepted.

A test imports it, and can script the next replies and look at what arrived:

    with StandInService() as service:
        service.reply_next(status=500)
        ...  # Start the program with LIMITUP_HOST=service.host and search.
        request = service.wait_for_request(1)
"""

import argparse
import collections
import contextlib
import dataclasses
import datetime
import http.server
import json
import random
import threading
import time
import urllib.parse
from http import HTTPStatus

ENDPOINT = "/getTopicZTPool"

# Every company is one of these words for "imaginary" and one of the trades: 170 in all.
IMAGINARY = ["示例", "虚构", "样本", "模拟", "演示", "假想", "杜撰", "子虚", "乌有", "架空"]
INDUSTRY_OF_TRADE = {
    "科技": "软件开发",
    "电子": "消费电子",
    "芯片": "半导体",
    "通信": "通信设备",
    "医药": "化学制药",
    "生物": "生物制品",
    "能源": "电力行业",
    "光伏": "光伏设备",
    "汽车": "汽车整车",
    "机械": "专用设备",
    "材料": "化学原料",
    "食品": "食品饮料",
    "农业": "农牧饲渔",
    "传媒": "文化传媒",
    "物流": "物流行业",
    "建设": "工程建设",
    "证券": "证券",
}
COMPANIES = [
    (word + trade, industry) for word in IMAGINARY for trade, industry in INDUSTRY_OF_TRADE.items()
]

OPENING_AUCTION = 92500
HOUR = 3600
TRADING_SECONDS = 4 * HOUR
HUNDRED_MILLION = 100_000_000


def clock_time(seconds_traded):
    """The time of day as the number HHMMSS. Trading runs 9:30-11:30 and 13:00-15:00."""
    if seconds_traded <= 0:
        return OPENING_AUCTION
    lunch_break = 90 * 60 if seconds_traded > TRADING_SECONDS // 2 else 0
    minutes, seconds = divmod(9 * HOUR + 30 * 60 + seconds_traded + lunch_break, 60)
    hours, minutes = divmod(minutes, 60)
    return hours * 10_000 + minutes * 100 + seconds


def invent_stock(number, name, industry, date):
    dice = random.Random(f"{date} {name}")
    previous_close_fen = round(dice.lognormvariate(7.2, 0.7))
    limit_price_fen = round(previous_close_fen * dice.choices([1.1, 1.2], [6, 1])[0])
    float_value = dice.lognormvariate(4, 0.8) * HUNDRED_MILLION
    # Most stocks seal early, a few of them in the opening auction.
    first_seal = round(dice.random() ** 2 * TRADING_SECONDS) - 10
    broken_seals = dice.choices([0, 1, 2, 3, 7], [12, 4, 2, 1, 1])[0]
    last_seal = dice.randint(max(first_seal, 1), TRADING_SECONDS) if broken_seals else first_seal
    boards = dice.choices([1, 2, 3, 4, 6], [24, 6, 3, 1, 1])[0]
    earlier_limit_ups = dice.choices([0, 1, 2], [6, 2, 1])[0]
    return {
        "c": f"X{number:05}",  # No real code has a letter.
        "n": name,
        "p": limit_price_fen * 10,
        "zdp": (limit_price_fen / previous_close_fen - 1) * 100,
        "ltsz": round(float_value, 2),
        "hs": dice.uniform(0.5, 25),
        "fund": round(float_value * dice.uniform(0.004, 0.04)),
        "fbt": clock_time(first_seal),
        "lbt": clock_time(last_seal),
        "zbc": broken_seals,
        "zttj": {"days": boards + 2 * earlier_limit_ups, "ct": boards + earlier_limit_ups},
        "lbc": boards,
        "hybk": industry,
    }


def invent_pool(date):
    """The stocks of a date (any text), by first sealing time. A date always gives the same ones."""
    pool = [
        invent_stock(number, name, industry, date)
        for number, (name, industry) in enumerate(COMPANIES, start=1)
    ]
    return sorted(pool, key=lambda stock: stock["fbt"])


def is_weekend(date):
    try:
        return datetime.datetime.strptime(date, "%Y%m%d").isoweekday() > 5
    except ValueError:
        return False


@dataclasses.dataclass(frozen=True)
class Request:
    """What arrived: the request line, and the headers as (name, value) in their order."""

    line: str
    headers: list[tuple[str, str]]

    @property
    def url(self):
        return urllib.parse.urlsplit(self.line.split()[1])

    @property
    def query(self):
        return dict(urllib.parse.parse_qsl(self.url.query, keep_blank_values=True))


@dataclasses.dataclass(frozen=True)
class _Reply:
    """How to treat one request. Without a body it gets the ordinary answer."""

    status: int = HTTPStatus.OK
    body: bytes | None = None
    dropped: bool = False
    held: bool = False
    trickled: float | None = None  # Seconds between the body's bytes.
    chunked: bool = False  # Each of them a chunk of its own.


class StandInService:
    """Serves on a free loopback port, on threads of its own, for the length of a `with` block.

    Scripted replies are used up in order, one per request; after them the ordinary answers resume.
    """

    def __init__(self, closed_at_weekends=False):
        self._closed_at_weekends = closed_at_weekends
        self._requests = []
        self._script = collections.deque()
        self._arrival = threading.Condition()
        self._released = threading.Event()
        self._trickled_bytes = 0
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), _Handler)
        self._server.answer = self._answer

    def __enter__(self):
        threading.Thread(target=self._server.serve_forever, args=[0.05], daemon=True).start()
        return self

    def __exit__(self, *_):
        self.release()
        self._server.shutdown()
        self._server.server_close()

    @property
    def host(self):
        """The address as "127.0.0.1:PORT"."""
        address, port = self._server.server_address
        return f"{address}:{port}"

    @property
    def requests(self):
        """The requests so far, oldest first. Each is recorded before it is answered."""
        with self._arrival:
            return list(self._requests)

    def wait_for_request(self, number, timeout=60):
        """Returns the request of that number, counted from 1, once it has arrived."""
        with self._arrival:
            if not self._arrival.wait_for(lambda: len(self._requests) >= number, timeout):
                raise TimeoutError(f"request {number} did not arrive within {timeout} s")
            return self._requests[number - 1]

    def reply_next(self, status=HTTPStatus.OK, body=None):
        """Scripts a reply with this status and, if given, these bytes in place of the rows."""
        self._script.append(_Reply(status, body))

    def drop_next(self):
        """Scripts closing the connection without a reply."""
        self._script.append(_Reply(dropped=True))

    def hold_next(self):
        """Scripts an ordinary answer that is not sent until `release` is called."""
        self._released.clear()
        self._script.append(_Reply(held=True))

    def trickle_next(self, seconds_per_byte, chunked=False):
        """Scripts an ordinary answer whose headers go at once and whose body follows a byte at a
        time, until the program hangs up or the body is whole; chunked, each byte is a chunk."""
        self._script.append(_Reply(trickled=seconds_per_byte, chunked=chunked))

    @property
    def trickled_bytes(self):
        """How much of the bodies the trickles have sent so far."""
        return self._trickled_bytes

    def _count_trickled(self):
        self._trickled_bytes += 1

    def release(self):
        """Lets every held reply go."""
        self._released.set()

    def _answer(self, request):
        """Returns (status, body, trickle), or None to drop the connection. A trickle is (seconds
        per byte, what to call after each byte), or None."""
        with self._arrival:
            self._requests.append(request)
            reply = self._script.popleft() if self._script else _Reply()
            self._arrival.notify_all()
        if reply.held:
            self._released.wait()
        if reply.dropped:
            return None
        if reply.body is not None:
            return reply.status, reply.body, None
        if request.url.path != ENDPOINT:
            return HTTPStatus.NOT_FOUND, b"", None
        body = json.dumps(self._document(request.query), ensure_ascii=False).encode()
        trickle = (
            (reply.trickled, self._count_trickled, reply.chunked)
            if reply.trickled is not None
            else None
        )
        return reply.status, body, trickle

    def _document(self, query):
        date, page_size = query.get("date", ""), query.get("pagesize", "")
        if self._closed_at_weekends and is_weekend(date):
            return {"data": None}
        row_limit = int(page_size) if page_size.isdecimal() else None
        return {"data": {"pool": invent_pool(date)[:row_limit]}}


class _Handler(http.server.BaseHTTPRequestHandler):
    def handle(self):
        # The program may be closed while its reply is held.
        with contextlib.suppress(ConnectionError):
            super().handle()

    def do_GET(self):
        answer = self.server.answer(Request(self.requestline, self.headers.items()))
        if answer is None:
            return
        status, body, trickle = answer
        seconds_per_byte, count, chunked = trickle or (0, None, False)
        self.send_response(status)
        self.send_header("Content-Type", "application/json; charset=utf-8")
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Connection", "close")
        else:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if trickle is None:
            self.wfile.write(body)
            return
        self.wfile.flush()
        for byte in body:
            self.wfile.write(b"1\r\n" + bytes([byte]) + b"\r\n" if chunked else bytes([byte]))
            self.wfile.flush()
            count()
            time.sleep(seconds_per_byte)
        if chunked:
            self.wfile.write(b"0\r\n\r\n")

    def log_message(self, *_):
        """Logs nothing: the request line holds the access token."""


def main():
    parser = argparse.ArgumentParser(description="Serves made-up limit-up stocks on loopback.")
    parser.add_argument(
        "--closed-at-weekends",
        action="store_true",
        help='answer {"data": null} for Saturdays and Sundays',
    )
    closed_at_weekends = parser.parse_args().closed_at_weekends
    with StandInService(closed_at_weekends) as service, contextlib.suppress(KeyboardInterrupt):
        print(service.host, flush=True)
        threading.Event().wait()


if __name__ == "__main__":
    main()
