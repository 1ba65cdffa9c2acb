#!/usr/bin/env bash
# Renews docs/screenshot.png: Kelo with a few launchers on its desktop;
# docs/icons-100.png and docs/icons-150.png, the same with "Show icons" on at
# 96 and 144 DPI; and docs/config.png, the configuration sheet's Kelo page.
#
#   scripts/docs-screenshot.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/.." && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
bench="$build/showcase/bench"
trap '"$here/bench" stop "$bench" >/dev/null 2>&1 || true' EXIT
"$here/wine-run" "$bench" "$build/bin/kelo_showcase.exe" "Z:${top//\//\\}\\docs\\screenshot.png"
docs="Z:${top//\//\\}\\docs"
"$here/wine-run" "$bench" "$build/bin/kelo_showcase.exe" "$docs\\icons-100.png" --icons
"$here/wine-run" "$bench" "$build/bin/kelo_showcase.exe" "$docs\\icons-150.png" --icons --dpi=144
"$here/wine-run" "$bench" "$build/bin/kelo_showcase.exe" "$docs\\config.png" --config
echo "docs-screenshot: wrote docs/screenshot.png, docs/icons-100.png, docs/icons-150.png and docs/config.png"
