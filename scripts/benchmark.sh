#!/usr/bin/env bash
# Prints kelo.exe's start-up time, its idle processor use and private memory,
# the load and the write of a large arrangement, and one step of the
# configuration sheet's hue slider, each beside the floor of a minimal program
# measured in the same run, and the start with a camera-sized JPEG as the
# blind's picture beside one of the screen's size, on a Wine bench of its own:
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
"$here/wine-run" "$bench" "$build/bin/kelo_icons_bench.exe"
"$here/wine-run" "$bench" "$build/bin/kelo_slider_bench.exe"
# The photographs are made here once (ImageMagick, about 15 s) and kept in
# the build tree: a 6000 x 4000 picture with its colour at half the
# resolution each way, as cameras write them, and the same shrunk to the screen.
pictures="$build/benchmark/pictures"
mkdir -p "$pictures"
if [ ! -s "$pictures/photo-6000x4000.jpg" ]; then
    convert -size 6000x4000 -seed 1 plasma: -sampling-factor 2x2 -quality 90 "$pictures/photo-6000x4000.tmp.jpg"
    mv "$pictures/photo-6000x4000.tmp.jpg" "$pictures/photo-6000x4000.jpg"
fi
if [ ! -s "$pictures/photo-1024x768.jpg" ]; then
    convert "$pictures/photo-6000x4000.jpg" -resize "1024x768!" -sampling-factor 2x2 -quality 90 \
        "$pictures/photo-1024x768.jpg"
fi
windows() { echo "Z:$1" | tr / '\\'; }
"$here/wine-run" "$bench" "$build/bin/kelo_picture_bench.exe" \
    "$(windows "$pictures/photo-1024x768.jpg")" "$(windows "$pictures/photo-6000x4000.jpg")"
