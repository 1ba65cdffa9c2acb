#!/usr/bin/env bash
# Runs the built kelo.exe on a Wine "shell" desktop (1024x768, with a taskbar):
#
#   scripts/run.sh BUILD_DIR
#
# With $DISPLAY set, the desktop opens as a window there for you to use, and
# the script returns when kelo exits. Without one, kelo runs on a private Xvfb;
# the script answers the message of a first start, and once the menu sphere
# shows it saves BUILD_DIR/run/screenshot.png, prints its path and quits kelo
# as its owner window's Close would, so that kelo writes its data file.
#
# kelo always starts in the same directory, BUILD_DIR/run/home (or
# $KELO_RUN_DIR), whose kelo.dat keeps what was arranged there for the next
# run; delete that file to start afresh. The Wine prefix is
# BUILD_DIR/run/bench/prefix, apart from the tests' one, so a running kelo
# never holds the single-instance mutex a test needs.
set -euo pipefail

die() { echo "run.sh: $*" >&2; exit 1; }
[ $# -eq 1 ] || die "usage: $0 BUILD_DIR"
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
exe="$build/bin/kelo.exe"
[ -f "$exe" ] || die "$exe not found: build the win32 preset first"
winwait="$build/bin/winwait.exe"

mkdir -p "$build/run"
bench="$build/run/bench"
workdir=${KELO_RUN_DIR:-$build/run/home}
mkdir -p "$workdir"
workdir=$(cd "$workdir" && pwd)

export WINEPREFIX="$bench/prefix"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

if [ -f "$workdir/kelo.dat" ]; then
    echo "run.sh: kelo reads $workdir/kelo.dat"
else
    echo "run.sh: $workdir holds no kelo.dat: kelo starts afresh and says so"
fi

if [ -n "${DISPLAY:-}" ]; then
    "$here/bench" prefix "$bench"
    echo "run.sh: kelo runs in $workdir"
    cd "$workdir"
    status=0
    wine "$exe" || status=$?
    echo "run.sh: kelo exited with code $status"
    exit "$status"
fi

[ -f "$winwait" ] || die "$winwait not found: build the win32 preset first"
"$here/bench" start "$bench"
DISPLAY=$("$here/bench" display "$bench")
export DISPLAY
trap '"$here/bench" stop "$bench"' EXIT
echo "run.sh: kelo runs in $workdir on the private display $DISPLAY"
(cd "$workdir" && exec wine "$exe") </dev/null >>"$bench/kelo.log" 2>&1 &
kelo=$!

shown=0
# A first start's message box ("worning") is answered as a user would.
answers="$bench/answered.txt"
wine "$winwait" mainwc 30000 worning </dev/null >"$answers" 2>/dev/null && shown=1
while IFS= read -r line; do
    echo "run.sh: answered kelo's message \"$line\""
done <"$answers"
[ "$shown" = 1 ] || echo "run.sh: kelo's menu sphere did not show within 30 s" >&2
# Let the spheres settle into place before the picture.
sleep 3
shot="$build/run/screenshot.png"
import -display "$DISPLAY" -window root -crop 1024x768+0+0 +repage "$shot"
echo "$shot"
# Quit, not kill: kelo writes its data file on the way out.
if wine "$winwait" --close dammywc 10000 </dev/null >/dev/null 2>&1; then
    for _ in $(seq 100); do kill -0 "$kelo" 2>/dev/null || break; sleep 0.1; done
fi
[ "$shown" = 1 ]
