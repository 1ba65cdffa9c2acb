#!/usr/bin/env bash
# Runs the soak of kelo.exe (orbit ticks, hue steps, launchers and groups made
# and deleted, with its GDI objects, windows and private bytes read around
# each run) on a Wine bench of its own:
#
#   scripts/soak.sh BUILD_DIR
#
# KELO_SOAK_SCALE and KELO_SOAK_PHASES shorten it for a quick trial.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
bench="$build/soak/bench"
trap '"$here/bench" stop "$bench" >/dev/null 2>&1 || true' EXIT
"$here/wine-run" "$bench" "$build/bin/kelo_soak.exe"
