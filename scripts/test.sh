#!/usr/bin/env bash
# make test: every test, in the order that has the Windows tests start
# soonest, since they take the longest. The window-free code's tests and the
# clang build's checks run beside them (niced, and on benches of their own),
# and their output comes after the Windows tests' summary; last, the tests
# that passed only at their second run.
set -uo pipefail
cd "$(dirname "$0")/.."

mkdir -p build
beside=build/beside-windows-tests.log
(
    set -e
    renice -n 10 -p "$BASHPID" >/dev/null
    cmake --preset native >/dev/null
    cmake --build --preset native
    ctest --preset native
    cmake --preset win32-clang >/dev/null
    cmake --build --preset win32-clang
    scripts/benches desktops build/win32-clang/desktops.json 1
    ctest --preset win32-clang
) >"$beside" 2>&1 </dev/null &
beside_pid=$!
trap 'kill "$beside_pid" 2>/dev/null' INT TERM

status=0
if cmake --preset win32 >/dev/null && cmake --build --preset win32; then
    scripts/benches desktops build/win32/desktops.json
    ctest --preset win32 || status=$?
else
    status=1
fi

beside_status=0
wait "$beside_pid" || beside_status=$?
echo
if [ "$beside_status" -eq 0 ]; then
    echo "The window-free code natively and the clang build (whole output in $beside):"
    grep -E '^(100% tests passed|[0-9]+% tests passed|Total Test time)' "$beside" | sed 's/^/  /'
else
    echo "The window-free code natively or the clang build failed:"
    cat "$beside"
    status=1
fi
[ -d build/win32/Testing ] && scripts/retried-tests build/win32
exit "$status"
