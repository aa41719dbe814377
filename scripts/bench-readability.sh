#!/usr/bin/env bash
# The readability benchmark against Graphviz (not a timed test): the generated projects of 100,
# 300, 1,000 and 3,000 entities, the real schemas of ../shared/real-dbs (loaded with its load.sh
# into the test servers and SQLite) and the applications of ../shared/corpus, each laid out by
# vantor and by `dot` on the same tables and foreign keys. Prints, from each one's own geometry,
# the relation segments through boxes, the overlapping texts, the route lengths, the canvas area
# a table and the PDF export times; see tools/exportBenchmark/benchReadability.py.
#
#   scripts/bench-readability.sh [--sizes 100,300,1000,3000] [--repeats 1] [--only REGEX]
#                                [--shared DIR] [--work DIR]
#
# The real schemas and applications come from --shared, VK_SHARED_FOLDER or ../shared beside the
# checkout (beside the main checkout when run from a git worktree).
#
# Uses the build in ${VK_BUILD_DIR:-build} (the tool, its data file, diagramLogic_tests and
# ServicesProjectSession_tests) and the test servers' logins of ${VK_DB_ENV_FILE:-~/.cache/vantor/test-db.env}.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VK_BUILD_DIR:-build}"

# Graphviz, Pillow and PyMuPDF (Debian's, for the Debian interpreter), as scripts/install-deps.sh lists them.
if ! command -v dot >/dev/null || ! /usr/bin/python3 -c 'import PIL, fitz' 2>/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends graphviz python3-pil python3-fitz
fi
for file in "$build/bin/vantor" "$build/bin/Vantor.gfs" "$build/Logic/diagramLogic/diagramLogic_tests" \
            "$build/Services/ProjectSession/ServicesProjectSession_tests"; do
  [ -e "$file" ] || { echo "Error: $file is missing: build first (scripts/build.sh)" >&2; exit 1; }
done
env_file="${VK_DB_ENV_FILE:-$HOME/.cache/vantor/test-db.env}"
if [ -z "${VK_TEST_MYSQL_HOST:-}" ] && [ -r "$env_file" ]; then
  set -a; . "$env_file"; set +a
fi
# The shared folder, beside the main checkout for a worktree.
shared="${VK_SHARED_FOLDER:-}"
if [ -z "$shared" ]; then
  common="$(git rev-parse --git-common-dir 2>/dev/null || true)"
  if [ -n "$common" ] && [ -d "$common" ]; then
    shared="$(cd "$common/.." && pwd)/../shared"
  else
    shared="$(pwd)/../shared"
  fi
fi
# The import saver reads the scripts and configurations the build packed, as the tool does.
export VK_IMPORT_SAVE_STORE="$(cd "$build/bin" && pwd)/Vantor.gfs"
exec /usr/bin/python3 tools/exportBenchmark/benchReadability.py --vantor "$build/bin/vantor" \
  --data "$build/bin/Vantor.gfs" --reporter "$build/Logic/diagramLogic/diagramLogic_tests" \
  --saver "$build/Services/ProjectSession/ServicesProjectSession_tests" --shared "$shared" "$@"
