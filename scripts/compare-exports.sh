#!/usr/bin/env bash
# Compares the built tool's exports with reference exports (not part of CI): the shop sample and a
# generated project of 1,000 entities, each as PNG, as JPG (its decoded pixels) and as PDF
# rendered by pdftoppm at 72 dpi, pixel by pixel. Make the reference with a build of the commit to
# compare against, then check a later build; the reference images stay outside the clone.
#
#   scripts/compare-exports.sh make  REFERENCE_FOLDER
#   scripts/compare-exports.sh check REFERENCE_FOLDER
#
# Uses the build in ${VK_BUILD_DIR:-build}; see tools/exportBenchmark/compareExports.py.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VK_BUILD_DIR:-build}"
[ $# -eq 2 ] || { sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
if ! command -v pdftoppm >/dev/null || ! /usr/bin/python3 -c 'import PIL' 2>/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends poppler-utils python3-pil
fi
for file in "$build/bin/vantor" "$build/bin/Vantor.gfs"; do
  [ -e "$file" ] || { echo "Error: $file is missing: build first (scripts/build.sh)" >&2; exit 1; }
done
exec /usr/bin/python3 tools/exportBenchmark/compareExports.py "$1" --vantor "$build/bin/vantor" \
  --data "$build/bin/Vantor.gfs" --reference "$2" --sample samples/shop/shop.maroka
