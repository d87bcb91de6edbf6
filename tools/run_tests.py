#!/usr/bin/python3
"""Runs the test programs of one build, for `./dev test`.

  run_tests.py list BUILD FILTER   names the programs that hold a matching test
  run_tests.py run BUILD FILTER    runs them (inside desktop.sh) and prints "PASSED FAILED"
  run_tests.py crash BUILD         crashes a test program on purpose (inside desktop.sh), and
                                   prints "1 0" if the report names the functions, else "0 1"

FILTER is a GoogleTest filter. Progress and failures go to standard error.
"""

import bisect
import fnmatch
import functools
import os
import re
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
TEST_DEFINITION = re.compile(r"^(?:TYPED_)?TEST(?:_[FP])?\(\s*(\w+),\s*(\w+)", re.M)
PASSED_TEST = re.compile(r"^\[ RUN      \] (\S+)\n\[       OK \] \1 .*\n", re.M)
CRASH_FRAME = re.compile(r"^  at ([0-9a-fA-F]+)\n", re.M)


def holds_match(sources, test_filter):
    """Whether the filter may match a test in these files. Saves building the other programs."""
    wanted = test_filter.partition("-")[0] or "*"
    if "/" in wanted:  # Names of parameterised tests are known only to the program.
        return True
    text = "".join(Path(source).read_text(encoding="utf-8") for source in sources)
    names = [".".join(found) for found in TEST_DEFINITION.findall(text)]
    return any(fnmatch.filter(names, pattern) for pattern in wanted.split(":"))


def matching_programs(build, test_filter):
    for line in (build / "test_programs.txt").read_text(encoding="utf-8").splitlines():
        name, *sources = line.split(";")
        if test_filter == "*" or holds_match(sources, test_filter):
            yield name


def read_log(log):
    return log.read_text(encoding="utf-8", errors="replace")


def own_log(path):
    """A log beside the path that no other run writes to: runs of the same build may go side by
    side, and each holds a Wine prefix of its own while it lasts."""
    prefix = Path(os.environ.get("WINEPREFIX", "")).name
    return path.with_name(f"{path.stem}.{prefix}.log" if prefix else f"{path.stem}.log")


def run_to_end(command, log, seconds_per_test):
    """Gives the command's exit code, or None if one of its tests outlasted the limit."""
    with log.open("wb") as output:
        process = subprocess.Popen(
            command, cwd=ROOT, stdin=subprocess.DEVNULL, stdout=output, stderr=output
        )
    started, deadline = 0, time.monotonic() + seconds_per_test
    while time.monotonic() < deadline:
        try:
            return process.wait(timeout=1)
        except subprocess.TimeoutExpired:
            if (count := read_log(log).count("[ RUN      ]")) > started:
                started, deadline = count, time.monotonic() + seconds_per_test
    process.terminate()
    process.wait()
    return None


@functools.cache
def function_symbols(program):
    """The program's functions as (address, name), in order of address."""
    command = ["x86_64-w64-mingw32-nm", "-C", "--defined-only", program]
    listing = subprocess.run(command, capture_output=True, text=True, check=False).stdout
    found = (line.split(" ", 2) for line in listing.splitlines())
    # Names that start with a dot are those of sections, not of functions.
    return sorted(
        (int(address, 16), name)
        for address, kind, name in found
        if kind in "tT" and not name.startswith(".")
    )


def nearest_function(program, address):
    """The function whose symbol comes last at or before the address: for code without lines."""
    symbols = function_symbols(program)
    place = bisect.bisect_right(symbols, (address, chr(0x10FFFF))) - 1
    return symbols[place][1] if place >= 0 else None


def with_source_lines(output, program):
    """Replaces the addresses of a crash report by functions and lines. Where the code came without
    lines, such as the test framework's, the nearest function symbol stands in."""

    def describe(frame):
        command = ["x86_64-w64-mingw32-addr2line", "-Cfips", "-e", program, frame[1]]
        lines = subprocess.run(command, capture_output=True, text=True, check=False).stdout
        if not lines.startswith("??"):
            return f"  at {frame[1]} {lines}"
        function = nearest_function(program, int(frame[1], 16))
        return f"  at {frame[1]} {function} (nearest symbol)\n" if function else frame[0]

    return CRASH_FRAME.sub(describe, output)


def run_program(program, test_filter, seconds_per_test):
    """Gives the numbers of passed and failed tests. Ending badly counts as a failed test."""
    log = own_log(program)
    command = ["wine_run", program, f"--gtest_filter={test_filter}", "--gtest_color=no"]
    exit_code = run_to_end(command, log, seconds_per_test)
    output = read_log(log)
    passed = output.count("[       OK ]")
    failed = len(re.findall(r"\[  FAILED  \] .* \(\d+ ms\)$", output, re.M))

    if exit_code is None:
        problem = f"a test hung for {seconds_per_test} s"
    elif not re.search(r"^\[==========\] .* ran\.", output, re.M):
        problem = f"ended before its last test did, with exit code {exit_code}"
    elif exit_code != 0 and not failed:
        problem = f"ended with exit code {exit_code}"
    else:
        problem = None

    failed += bool(problem)
    report = f"   {program.relative_to(ROOT)}: {problem or ('failed' if failed else 'ok')}"
    report += f" ({passed} of {passed + failed})\n"
    if failed:
        report = with_source_lines(PASSED_TEST.sub("", output), program) + report
    sys.stderr.write(report)
    return passed, failed


def check_crash_report(build):
    """Whether a crash report names the function that crashed, and its caller, in that order."""
    program = build / "runtime_test.exe"
    log = own_log(build / "crash_report")
    command = ["wine_run", program, "--gtest_also_run_disabled_tests", "--gtest_color=no"]
    run_to_end(command + ["--gtest_filter=CrashReport.*"], log, seconds_per_test=300)
    report = with_source_lines(read_log(log), program)
    named = re.search(r"^  at \w+ WriteThroughNull at .*\n  at \w+ CallOnward at ", report, re.M)
    sys.stderr.write(f"   the crash report of {program.relative_to(ROOT)}: ")
    sys.stderr.write("names its functions\n" if named else f"names the wrong ones\n{report}\n")
    return bool(named)


def main(action, build_name, test_filter=None):
    build = ROOT / "build" / build_name
    if action == "crash":
        named = check_crash_report(build)
        print(int(named), int(not named))
        return
    programs = list(matching_programs(build, test_filter))
    if action == "list":
        print(*programs)
        return
    usual_limit = 900 if build_name == "x86" else 240  # The 32-bit build may run in an emulator.
    limit = int(os.environ.get("LIMITUP_TEST_SECONDS", usual_limit))
    counts = [run_program(build / f"{name}.exe", test_filter, limit) for name in programs]
    print(sum(passed for passed, _ in counts), sum(failed for _, failed in counts))


if __name__ == "__main__":
    main(*sys.argv[1:])
