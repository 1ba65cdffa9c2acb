#!/usr/bin/env bash
# make test: every test, in the order that has the Windows tests start
# soonest, since they take the longest. The Windows build and its Wine
# prefixes (the 32-bit one and the 64-bit one) are made side by side first;
# then the Windows tests run, and beside them, on a few processors and niced
# so as not to slow them, the window-free code's build and tests and the
# clang build and its checks (on a bench of their own), whose output comes
# after the Windows tests' summary; last, the tests that passed only at their
# second run.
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
configure() { cmake --preset "$1" >/dev/null; }

echo "make test: building build/win32 and making its Wine prefix"
pids=()
run_logged build-win32 bash -c 'cmake --preset win32 >/dev/null && cmake --build --preset win32' & pids+=($!)
# The prefix that the benches copy, made while the build compiles.
run_logged wine-prefix "$here/bench" prefix "$("$here/benches" template "$PWD/build/win32/bench")" & pids+=($!)
run_logged wine-prefix-win64 env KELO_WINEARCH=win64 "$here/bench" prefix "$PWD/build/win32/bench64-template" & pids+=($!)
built=0
for p in "${pids[@]}"; do wait "$p" || built=1; done
[ "$built" -eq 0 ] || exit 1

beside="$logs/beside-windows-tests.log"
(
    set -e
    renice -n 10 -p "$BASHPID" >/dev/null
    configure native
    cmake --build --preset native -j 3
    ctest --preset native
    configure win32-clang
    cmake --build --preset win32-clang -j 3
    "$here/benches" desktops build/win32-clang/desktops.json 1
    ctest --preset win32-clang
) >"$beside" 2>&1 </dev/null &
beside_pid=$!
trap 'kill "$beside_pid" 2>/dev/null' INT TERM
echo "make test: the Windows tests, with build/native and build/win32-clang built and checked beside them"

"$here/benches" desktops build/win32/desktops.json
status=0
ctest --preset win32 || status=$?

beside_status=0
wait "$beside_pid" || beside_status=$?
echo
if [ "$beside_status" -eq 0 ]; then
    echo "The window-free code natively and the clang build, built and checked (whole output in $beside):"
    grep -E '^([0-9]+% tests passed|Total Test time)' "$beside" | sed 's/^/  /'
else
    echo "The window-free code natively or the clang build failed:"
    cat "$beside"
    status=1
fi
scripts/retried-tests build/win32
exit "$status"
