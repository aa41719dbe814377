#!/usr/bin/env bash
# The export benchmark against Graphviz (not a timed test): generated projects of 100, 300, 1,000
# and 3,000 entities in ten modules with nested regions, and a 500-table SQLite database through
# -import-database, exported by the built tool to PNG, JPG and PDF and drawn by `dot` from an ER
# graph of the same tables and foreign keys, in paired runs of alternating order. Prints a table of
# times, peak memory, ratios, output sizes, the tables' share of the canvas and the median relation
# length against dot's, then the cost exponents; see tools/exportBenchmark/benchExport.py.
#
#   scripts/bench-export.sh [--sizes 100,300,1000,3000] [--repeats 3] [--sqlite 500] [--work DIR]
#
# Uses the build in ${VK_BUILD_DIR:-build} (the tool, its data file and diagramLogic_tests).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VK_BUILD_DIR:-build}"

# Graphviz and Pillow (Debian's, for the Debian interpreter), as scripts/install-deps.sh lists them.
if ! command -v dot >/dev/null || ! /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends graphviz python3-pil
fi
for file in "$build/bin/vantor" "$build/bin/Vantor.gfs" "$build/Logic/diagramLogic/diagramLogic_tests"; do
  [ -e "$file" ] || { echo "Error: $file is missing: build first (scripts/build.sh)" >&2; exit 1; }
done
exec /usr/bin/python3 tools/exportBenchmark/benchExport.py --vantor "$build/bin/vantor" \
  --data "$build/bin/Vantor.gfs" --figures "$build/Logic/diagramLogic/diagramLogic_tests" "$@"
