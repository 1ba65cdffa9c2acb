#!/usr/bin/env bash
# Runs the built kelo.exe on a Wine "shell" desktop (1024x768, with a taskbar):
#
#   scripts/run.sh BUILD_DIR
#
# With $DISPLAY set, the desktop opens as a window there for you to use, and
# the script returns when kelo exits. Without one, kelo runs on a private Xvfb;
# once its menu sphere shows, the script saves BUILD_DIR/run/screenshot.png,
# prints its path and ends kelo.
#
# kelo starts in a fresh directory under BUILD_DIR/run (or in $KELO_RUN_DIR).
# The Wine prefix is BUILD_DIR/run/bench/prefix, apart from the tests' one, so
# a running kelo never holds the single-instance mutex a test needs.
set -euo pipefail

die() { echo "run.sh: $*" >&2; exit 1; }
[ $# -eq 1 ] || die "usage: $0 BUILD_DIR"
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
exe="$build/bin/kelo.exe"
[ -f "$exe" ] || die "$exe not found: build the win32 preset first"

mkdir -p "$build/run"
bench="$build/run/bench"
if [ -n "${KELO_RUN_DIR:-}" ]; then
    mkdir -p "$KELO_RUN_DIR"
    workdir=$(cd "$KELO_RUN_DIR" && pwd)
else
    workdir=$(mktemp -d "$build/run/session.XXXXXX")
fi

export WINEPREFIX="$bench/prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ -n "${DISPLAY:-}" ]; then
    "$here/bench" prefix "$bench"
    echo "run.sh: kelo runs in $workdir"
    cd "$workdir"
    status=0
    wine "$exe" || status=$?
    echo "run.sh: kelo exited with code $status"
    exit "$status"
fi

"$here/bench" start "$bench"
DISPLAY=$("$here/bench" display "$bench")
export DISPLAY
trap '"$here/bench" stop "$bench"' EXIT
echo "run.sh: kelo runs in $workdir on the private display $DISPLAY"
(cd "$workdir" && exec wine "$exe") </dev/null >>"$bench/kelo.log" 2>&1 &

shown=0
if [ -f "$build/bin/winwait.exe" ]; then
    wine "$build/bin/winwait.exe" mainwc 30000 </dev/null >/dev/null 2>&1 && shown=1
else
    echo "run.sh: no winwait.exe beside kelo.exe; waiting 10 s instead" >&2
    sleep 10
    shown=1
fi
[ "$shown" = 1 ] || echo "run.sh: kelo's menu sphere did not show within 30 s" >&2
# Let the spheres settle into place before the picture.
sleep 3
shot="$build/run/screenshot.png"
import -display "$DISPLAY" -window root -crop 1024x768+0+0 +repage "$shot"
echo "$shot"
[ "$shown" = 1 ]
