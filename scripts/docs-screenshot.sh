#!/usr/bin/env bash
# Renews docs/screenshot.png: Kelo with a few launchers on its desktop.
#
#   scripts/docs-screenshot.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
bench="$build/showcase/bench"
trap '"$here/bench" stop "$bench" >/dev/null 2>&1 || true' EXIT
"$here/wine-run" "$bench" "$build/bin/kelo_showcase.exe" "Z:${top//\//\\}\\docs\\screenshot.png"
echo "docs-screenshot: wrote docs/screenshot.png"
