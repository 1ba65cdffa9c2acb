#!/usr/bin/env bash
# make test: every test, in the order that has the Windows tests start
# soonest, since they take the longest. The three builds and the Windows
# build's Wine prefix are made side by side first; then the Windows tests run
# with the window-free code's tests and the clang build's checks beside them
# (on benches of their own), whose output comes after the Windows tests'
# summary; last, the tests that passed only at their second run.
set -uo pipefail
cd "$(dirname "$0")/.."
here=$PWD/scripts

mkdir -p build/win32
logs=build/test-logs
rm -rf "$logs"
mkdir -p "$logs"

# Each step's output goes to its own log, shown only when it fails.
run_logged() {
    local name=$1
    shift
    "$@" >"$logs/$name.log" 2>&1 </dev/null || { echo "make test: $name failed:"; cat "$logs/$name.log"; return 1; }
}
build() { cmake --preset "$1" >/dev/null && cmake --build --preset "$1"; }

echo "make test: building build/win32, build/native and build/win32-clang, and the Wine prefix"
pids=()
run_logged build-win32 build win32 & pids+=($!)
run_logged build-native build native & pids+=($!)
run_logged build-win32-clang build win32-clang & pids+=($!)
# The prefix that the Windows build's benches copy, made while it compiles.
run_logged wine-prefix "$here/bench" prefix "$("$here/benches" template "$PWD/build/win32/bench")" & pids+=($!)
built=0
for p in "${pids[@]}"; do wait "$p" || built=1; done
[ "$built" -eq 0 ] || exit 1
echo "make test: built build/native, build/win32 and build/win32-clang"

beside="$logs/beside-windows-tests.log"
(
    set -e
    ctest --preset native
    "$here/benches" desktops build/win32-clang/desktops.json 1
    ctest --preset win32-clang
) >"$beside" 2>&1 </dev/null &
beside_pid=$!
trap 'kill "$beside_pid" 2>/dev/null' INT TERM

"$here/benches" desktops build/win32/desktops.json
status=0
ctest --preset win32 || status=$?

beside_status=0
wait "$beside_pid" || beside_status=$?
echo
if [ "$beside_status" -eq 0 ]; then
    echo "The window-free code natively and the clang build's checks (whole output in $beside):"
    grep -E '^([0-9]+% tests passed|Total Test time)' "$beside" | sed 's/^/  /'
else
    echo "The window-free code natively or the clang build's checks failed:"
    cat "$beside"
    status=1
fi
scripts/retried-tests build/win32
exit "$status"
