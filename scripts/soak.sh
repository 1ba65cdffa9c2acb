#!/usr/bin/env bash
# Runs the soak of kelo.exe (orbit ticks, hue steps, launchers and groups made
# and deleted, with its GDI objects, windows and private bytes read around
# each run) on a Wine bench of its own:
#
#   scripts/soak.sh BUILD_DIR
#
# KELO_SOAK_SCALE and KELO_SOAK_PHASES shorten it for a quick trial. The
# phase "random" is the random-action tester's long run: 25 seeds of 1,000
# actions (KELO_SOAK_SCALE scales the actions), every fault counted.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
bench="$build/soak/bench"
trap '"$here/bench" stop "$bench" >/dev/null 2>&1 || true' EXIT
phases=",${KELO_SOAK_PHASES:-orbit,hue,spheres,random},"
others=$(echo "$phases" | sed 's/,random,/,/g; s/^,*//; s/,*$//')
if [ -n "$others" ]; then
  KELO_SOAK_PHASES=$others "$here/wine-run" "$bench" "$build/bin/kelo_soak.exe"
fi
if [[ $phases == *,random,* ]]; then
  actions=$(awk -v s="${KELO_SOAK_SCALE:-1}" 'BEGIN { n = int(1000 * s); print (n < 1 ? 1 : n) }')
  KELO_RANDOM_SEEDS=101-125 KELO_RANDOM_ACTIONS=$actions KELO_RANDOM_KEEP_GOING=1 \
    "$here/wine-run" "$bench" "$build/bin/kelo_random_tests.exe"
fi
