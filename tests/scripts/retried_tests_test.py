#!/usr/bin/env python3
"""scripts/retried-tests on the log of a real CTest run whose tests behave
otherwise at their second run.

    retried_tests_test.py SCRIPT FIXTURE_PROJECT WORK_DIR
"""
import pathlib
import shutil
import subprocess
import sys

# Test name: the start of what the list says about it; None for a test that
# must not be listed.
EXPECTED = {
    "failed_then_passed": "here.cpp:7: Failure Value of: ready",
    "failed_then_skipped": "here.cpp:9: Failure",
    "looks_like_an_outcome": "no failure in its output",
    "timed_out_then_passed": "no failure in its output",
    "failed_twice": None,
    "passed": None,
}


def main():
    script, project, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    marks, build = work / "marks", work / "build"
    marks.mkdir(parents=True)
    subprocess.run(["cmake", "-S", str(project), "-B", str(build), f"-DMARKS={marks}"],
                   check=True, stdout=subprocess.DEVNULL)
    # Several at once, as make test runs them: the log's entries interleave.
    subprocess.run(["ctest", "--test-dir", str(build), "-j6", "--repeat", "until-pass:2"],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    listed = subprocess.run([sys.executable, script, str(build)], check=True,
                            capture_output=True, text=True).stdout
    lines = {}
    for line in listed.splitlines():
        name, _, said = line.strip().partition(": ")
        if name in EXPECTED:
            lines[name] = said
    failures = []
    for name, start in EXPECTED.items():
        if start is None and name in lines:
            failures.append(f"{name} is listed, but it did not pass at its second run")
        elif start is not None and name not in lines:
            failures.append(f"{name} passed only at its second run, but is not listed")
        elif start is not None and not lines[name].startswith(start):
            failures.append(f"{name}: '{lines[name]}', wanted '{start}...'")
    if failures:
        print("\n".join(failures + ["", "the list:", listed]))
        sys.exit(1)


if __name__ == "__main__":
    main()
