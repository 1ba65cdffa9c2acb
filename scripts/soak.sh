#!/usr/bin/env bash
# Runs the soak of kelo.exe (orbit ticks, hue steps, launchers and groups made
# and deleted, with its GDI objects, windows and private bytes read around
# each run) on a Wine bench of its own:
#
#   scripts/soak.sh BUILD_DIR
#
# KELO_SOAK_SCALE and KELO_SOAK_PHASES shorten it for a quick trial. The
# phase "random" is the random-action tester's long run: 25 seeds of 1,000
# actions (KELO_SOAK_SCALE scales the actions) over several benches, every
# fault counted.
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
  # Several hours on one bench: the seeds are dealt out over one bench per
  # processor (at most 8), which run at once, each with its own log.
  mkdir -p "$build/soak"
  desktops="$build/soak/desktops.json"
  "$here/benches" desktops "$desktops"
  count=$(grep -c '"id"' "$desktops")
  trap '"$here/benches" stop "$bench" >/dev/null 2>&1 || true' EXIT
  "$here/benches" start "$bench" "$desktops"
  pids=()
  for ((n = 0; n < count; ++n)); do
    seeds=$(seq 101 125 | awk -v n="$n" -v c="$count" '(NR - 1) % c == n' | paste -sd, -)
    CTEST_RESOURCE_GROUP_0_DESKTOP="id:$n,slots:1" KELO_RANDOM_SEEDS=$seeds \
      KELO_RANDOM_ACTIONS=$actions KELO_RANDOM_KEEP_GOING=1 \
      "$here/wine-run" "$bench" "$build/bin/kelo_random_tests.exe" >"$build/soak/random-$n.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  for ((n = 0; n < count; ++n)); do
    echo "== bench $n: $build/soak/random-$n.log"
    grep -E '^\[ +(OK|FAILED) +\] Seed|^FAULT|^seed [0-9]+, after step' "$build/soak/random-$n.log" || true
  done
  faults=$(cat "$build"/soak/random-*.log | grep -c '^FAULT' || true)
  echo "random: $((25 * actions)) actions over 25 seeds on $count benches, $faults fault(s)"
  exit $failed
fi
