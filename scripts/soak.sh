#!/usr/bin/env bash
# Runs the soak of kelo.exe (orbit ticks, hue steps, pictures, launchers and groups made
# and deleted, the find box opened and closed, with its GDI objects, windows,
# threads and private bytes read around each run) on a Wine bench of its own:
#
#   scripts/soak.sh BUILD_DIR
#
# KELO_SOAK_SCALE and KELO_SOAK_PHASES shorten it for a quick trial. The
# phase "random" is the random-action tester's long run: 24 seeds of 850
# actions (KELO_SOAK_SCALE scales the actions), three seeds to each of 8
# benches where there are the processors for them, every fault counted.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
bench="$build/soak/bench"
trap '"$here/bench" stop "$bench" >/dev/null 2>&1 || true' EXIT
phases=",${KELO_SOAK_PHASES:-orbit,hue,picture,spheres,findbox,random},"
others=$(echo "$phases" | sed 's/,random,/,/g; s/^,*//; s/,*$//')
if [ -n "$others" ]; then
  KELO_SOAK_PHASES=$others "$here/wine-run" "$bench" "$build/bin/kelo_soak.exe"
fi
if [[ $phases == *,random,* ]]; then
  actions=$(awk -v s="${KELO_SOAK_SCALE:-1}" 'BEGIN { n = int(850 * s); print (n < 1 ? 1 : n) }')
  # Several hours on one bench: the seeds are dealt out over one bench per
  # processor beyond three (at most 12), which run at once, each with its own log, in a
  # set of benches of their own, so that the other phases may run beside.
  mkdir -p "$build/soak"
  desktops="$build/soak/desktops.json"
  "$here/benches" desktops "$desktops"
  count=$(grep -c '"id"' "$desktops")
  randomBench="$build/soak/random-bench"
  trap '"$here/bench" stop "$bench" >/dev/null 2>&1 || true
        "$here/benches" stop "$randomBench" >/dev/null 2>&1 || true' EXIT
  "$here/benches" start "$randomBench" "$desktops"
  pids=()
  for ((n = 0; n < count; ++n)); do
    seeds=$(seq 101 124 | awk -v n="$n" -v c="$count" '(NR - 1) % c == n' | paste -sd, -)
    CTEST_RESOURCE_GROUP_0_DESKTOP="id:$n,slots:1" KELO_RANDOM_SEEDS=$seeds \
      KELO_RANDOM_ACTIONS=$actions KELO_RANDOM_KEEP_GOING=1 \
      "$here/wine-run" "$randomBench" "$build/bin/kelo_random_tests.exe" --gtest_filter='Seed/*' >"$build/soak/random-$n.log" 2>&1 &
    pids+=($!)
  done
  failed=0
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  for ((n = 0; n < count; ++n)); do
    echo "== bench $n: $build/soak/random-$n.log"
    grep -E '^FAULT|^seed [0-9]+: ' "$build/soak/random-$n.log" || true
  done
  faults=$(cat "$build"/soak/random-*.log | grep -c '^FAULT' || true)
  echo "random: $((24 * actions)) actions over 24 seeds on $count benches, $faults fault(s)"
  exit $failed
fi
