#!/usr/bin/env bash
# The export benchmark against Graphviz (not a timed test): generated projects of 100, 1,000, 3,000
# and 10,000 entities in ten modules with nested regions, and a 500-table SQLite database through
# -import-database, exported by the built tool to PNG, JPG and PDF and drawn by `dot` from an ER
# graph of the same tables and foreign keys (a size over 3,000 whose dot takes over 120 s without dot), in
# paired runs of alternating order. Prints a table of times, peak memory, ratios, KB an entity,
# output sizes, the tables' share of the canvas and the median relation length against dot's, the
# cost exponents from 1,000 entities to the largest size, and the real PostgreSQL schemas of the
# shared folder (loaded with its load.sh where missing) through -import-database against
# postgresql_autodoc + dot; see tools/exportBenchmark/benchExport.py.
#
#   scripts/bench-export.sh [--sizes 100,1000,3000,10000] [--repeats 3] [--sqlite 500]
#                           [--real-dbs FOLDER|none] [--work DIR]
#
# Uses the build in ${VK_BUILD_DIR:-build} (the tool, its data file and diagramLogic_tests), and the
# database logins of ${VK_DB_ENV_FILE:-~/.cache/vantor/test-db.env} (scripts/start-services.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VK_BUILD_DIR:-build}"

# Graphviz, postgresql_autodoc and Pillow (Debian's, for the Debian interpreter), as
# scripts/install-deps.sh lists them.
if ! command -v dot >/dev/null || ! command -v postgresql_autodoc >/dev/null ||
  ! /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends graphviz python3-pil postgresql-autodoc
fi
env_file="${VK_DB_ENV_FILE:-$HOME/.cache/vantor/test-db.env}"
if [ -r "$env_file" ]; then
  set -a
  # shellcheck disable=SC1090
  . "$env_file"
  set +a
fi
for file in "$build/bin/vantor" "$build/bin/Vantor.gfs" "$build/Logic/diagramLogic/diagramLogic_tests"; do
  [ -e "$file" ] || { echo "Error: $file is missing: build first (scripts/build.sh)" >&2; exit 1; }
done
exec /usr/bin/python3 tools/exportBenchmark/benchExport.py --vantor "$build/bin/vantor" \
  --data "$build/bin/Vantor.gfs" --figures "$build/Logic/diagramLogic/diagramLogic_tests" "$@"
