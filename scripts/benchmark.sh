#!/usr/bin/env bash
# Prints kelo.exe's start-up time, its idle processor use and private memory,
# the load and the write of a large arrangement, and one step of the
# configuration sheet's hue slider, each beside the floor of a minimal program
# measured in the same run, on a Wine bench of its own:
#
#   scripts/benchmark.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
bench="$build/benchmark/bench"
trap '"$here/bench" stop "$bench" >/dev/null 2>&1 || true' EXIT
"$here/bench" start "$bench"
# The idle figures count the bench's X server too.
KELO_XVFB_PID=$(cat "$bench/xvfb.pid") "$here/wine-run" "$bench" "$build/bin/kelo_bench.exe"
"$here/wine-run" "$bench" "$build/bin/kelo_load_bench.exe"
"$here/wine-run" "$bench" "$build/bin/kelo_slider_bench.exe"
