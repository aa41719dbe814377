#!/usr/bin/env bash
# The start-up benchmark (not a timed test): `vantor -version`, its help, an empty project and the
# bundled sample exported to PDF, each against a plain Qt program's start (and, for the exports, a
# plain Qt program writing a one-page PDF, and for the empty project a widgets program writing it
# through QPrinter) in paired runs of alternating order, as ratios; see
# tools/startupBenchmark/benchStartup.py.
#
#   scripts/bench-startup.sh [--rounds 21] [--work DIR]
#
# Uses the build in ${VK_BUILD_DIR:-build} (the tool, its data file, plainQtStart and plainQtPrinter).
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${VK_BUILD_DIR:-build}" && pwd)"
for file in "$build/bin/vantor" "$build/bin/Vantor.gfs" "$build/tools/startupBenchmark/plainQtStart" \
  "$build/tools/startupBenchmark/plainQtPrinter"; do
  [ -e "$file" ] || { echo "Error: $file is missing: build first (scripts/build.sh)" >&2; exit 1; }
done
exec /usr/bin/python3 tools/startupBenchmark/benchStartup.py --vantor "$build/bin/vantor" \
  --data "$build/bin/Vantor.gfs" --peer "$build/tools/startupBenchmark/plainQtStart" \
  --printer "$build/tools/startupBenchmark/plainQtPrinter" \
  --sample samples/shop/shop.maroka "$@"
