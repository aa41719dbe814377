#!/usr/bin/env bash
# The main road of docs/road.md run by the built tool (scripts/road-check.py --run): the document
# as it stands passes; a copy with a step the export never reaches, and one with two steps in the
# other order, fail naming the step's line.
#   run.sh VANTOR
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
tool="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/vk-road-test.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=0

# expect <name> <status: 0|1> <doc> <text expected in the output>...
expect() {
  local name="$1" status="$2" doc="$3" out="$work/$1.out" rc
  shift 3
  python3 "$root/scripts/road-check.py" --run "$tool" "$doc" >"$out" 2>&1
  rc=$?
  local ok=1
  if [ "$status" = 0 ]; then [ $rc -eq 0 ] || ok=0; else [ $rc -ne 0 ] || ok=0; fi
  local text
  for text in "$@"; do
    grep -qF -- "$text" "$out" || { ok=0; echo "  missing: $text"; }
  done
  if [ $ok -eq 1 ]; then
    echo "ok: $name"
  else
    failed=$((failed + 1))
    echo "FAILED: $name (status $rc)"
    sed 's/^/  | /' "$out"
  fi
}

doc="$root/docs/road.md"
line_of() { grep -n "^$1\. " "$doc" | head -1 | cut -d: -f1; }
expect asItStands 0 "$doc" "the main road runs through them in order"

# Step 13 names a function of its file that an export never calls.
sed "s/^13\. \(.*\)\`CVantorCommandLineController::ExportImage\`/13. \1\`CVantorCommandLineController::DisplayHelpText\`/" \
  "$doc" >"$work/unreached.md"
expect unreached 1 "$work/unreached.md" \
  "unreached.md:$(line_of 13): step 13 \`CVantorCommandLineController::DisplayHelpText\` was not reached"

# Steps 27 and 28 swap their functions.
sed -e "s/^27\. \(.*\)\`CManagerDrawImage::PaintBands\`/27. \1\`CRasterRowWriter::Begin\`/" \
  -e "s/^28\. \(.*\)\`CRasterRowWriter::Begin\`/28. \1\`CManagerDrawImage::PaintBands\`/" "$doc" >"$work/swapped.md"
expect swapped 1 "$work/swapped.md" \
  "swapped.md:$(line_of 27): steps 27 \`CRasterRowWriter::Begin\` and 28 \`CManagerDrawImage::PaintBands\` are reached in the other order"

[ $failed -eq 0 ]
