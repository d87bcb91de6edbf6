#!/usr/bin/python3
"""Starts the program (inside desktop.sh), picks the limit-up pool and saves the window as a PNG.

  screenshot.py PROGRAM FILE
"""

import sys
from pathlib import Path

from window_driver import LIMIT_UP_POOL, RunningProgram, visible_windows


def main(program_path, file):
    with RunningProgram(program_path) as program:
        program.pick_pool(LIMIT_UP_POOL)
        program.point_away()
        try:
            program.wait_until(
                "rows or a message", lambda: program.visible_row_count() or visible_windows()[1:]
            )
        except TimeoutError:
            print("No rows came: the service may have none for today.", file=sys.stderr)
        program.steady_picture()
        program.save_picture(file)
    print(Path(file).resolve())


if __name__ == "__main__":
    main(*sys.argv[1:])
