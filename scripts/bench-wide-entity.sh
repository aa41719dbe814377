#!/usr/bin/env bash
# One entity with many fields against Graphviz (not a timed test): projects of one entity with
# 1,000 to 20,000 fields exported to PDF by the built tool, and `dot -Tpdf` on a record node of
# the same rows, in paired runs of alternating order; prints times, peak memory, the ratio to dot
# and the cost exponent (1 is linear). See tools/exportBenchmark/benchWideEntity.py.
#
#   scripts/bench-wide-entity.sh [--sizes 1000,2000,4000,20000] [--repeats 3] [--format pdf] [--work DIR]
#
# Uses the build in ${VK_BUILD_DIR:-build}.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VK_BUILD_DIR:-build}"
if ! command -v dot >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends graphviz
fi
for file in "$build/bin/vantor" "$build/bin/Vantor.gfs"; do
  [ -e "$file" ] || { echo "Error: $file is missing: build first (scripts/build.sh)" >&2; exit 1; }
done
exec /usr/bin/python3 tools/exportBenchmark/benchWideEntity.py --vantor "$build/bin/vantor" \
  --data "$build/bin/Vantor.gfs" "$@"
