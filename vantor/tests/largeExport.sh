#!/usr/bin/env bash
# Large diagrams as a user exports them: the generated projects of 1,000 and 3,000 entities in ten
# modules with nested regions (tools/exportBenchmark/generateNestedProject.py) to PNG, JPEG and
# PDF, each with status 0, the PNG read whole by Pillow at the diagram's size (from the PDF page);
# then outputs that cannot be written (a folder not even root may write, a full device) and a kill
# in the middle of a write, each leaving the old file as it was and no file half-written at the
# target; a kill, SIGTERM or SIGINT during a write leave no temporary file, and the last two keep the
# lines the run wrote and name the signal.
# Usage: largeExport.sh VANTOR VANTOR_GFS SOURCE_DIR
set -uo pipefail
vantor=$1
data=$2
source=$3
. "$(dirname "$0")/toolRun.sh"
cd "$root/work" || exit 1
for size in 1000 3000; do
    python3 "$source/tools/exportBenchmark/generateNestedProject.py" "gen$size" --entities "$size" --name nested \
        >/dev/null || fail "generator for $size"
    project="gen$size/nested.maroka"
    for format in png jpg pdf; do
        run output -open-project "$project" -export-image "large$size.$format"
        expect "$size entities to $format: status" "$status" 0
        case "$output" in *Error:*) fail "$size entities to $format: $output" ;; esac
    done
    read -r pageWidth pageHeight < <(pdfinfo "large$size.pdf" | sed -n 's/^Page size: *\([0-9.]*\) x \([0-9.]*\) pts.*/\1 \2/p')
    # The page is (W + 40) / 3 mm a side for a diagram of W units, the image W + 1 pixels.
    /usr/bin/python3 - "large$size.png" "large$size.jpg" "$pageWidth" "$pageHeight" <<'PY' || fail "$size entities: the images do not have the diagram's size"
import sys
from PIL import Image
Image.MAX_IMAGE_PIXELS = None
units = lambda points: float(points) / 72 * 25.4 * 3 - 40
expected = (units(sys.argv[3]), units(sys.argv[4]))
for path, kind in ((sys.argv[1], "PNG"), (sys.argv[2], "JPEG")):
    with Image.open(path) as image:
        image.load()
        ok = image.format == kind and all(abs(got - 1 - want) <= 1.5 for got, want in zip(image.size, expected))
        print("%s: %s %d x %d, the diagram %.1f x %.1f" % (path, image.format, *image.size, *expected))
        if not ok:
            sys.exit(1)
PY
done

# ---- every entity's name is text of the 1,000-entity PDF ----
# poppler's text output drops glyphs under 3 device pixels wide once 50,000 were met on a page, and
# the 9-unit font's glyphs are 2-2.5 pt: at 150 dpi they are 4-5 pixels.
pdftotext -r 150 large1000.pdf large1000.txt || fail "pdftotext of the 1,000-entity PDF"
/usr/bin/python3 - gen1000/nested.maroka large1000.txt <<'PY' || fail "the 1,000-entity PDF lacks entity names"
import re, sys
names = set(re.findall(r'<entity\b[^>]*\bname="([^"]+)"', open(sys.argv[1], encoding="utf-8").read()))
words = set(open(sys.argv[2], encoding="utf-8").read().split())
missing = sorted(names - words)
print("%d entity names, %d not in the PDF's text%s" % (len(names), len(missing), (": " + ", ".join(missing[:5])) if missing else ""))
sys.exit(1 if missing or len(names) < 1000 else 0)
PY

# ---- outputs that cannot be written: status 1, one error line naming the output, no file ----
ln -s /dev/full full.png || fail "link to /dev/full"
for out in /sys/vantor-large.png /sys/vantor-large.pdf full.png; do
    run output -open-project gen1000/nested.maroka -export-image "$out"
    expect "$out status" "$status" 1
    expect "$out error lines" "$(grep -c '^Error: ' <<<"$output")" 1
    grep -q "^Error: .*$out" <<<"$output" || fail "$out: the error does not name the output: $output"
done
[ -e /sys/vantor-large.png ] && fail "a file was written into /sys"
grep -q "No space left on device" <<<"$output" || fail "the full device's error lacks its reason: $output"
[ -L full.png ] || fail "the link to /dev/full was replaced"

# drawing OUTPUT: the run has begun to draw its file
drawing() { grep -q '^Creating image from model diagram' "$1" 2>/dev/null; }

# ---- a kill in the middle of the write: the old file stays whole, and nothing is left beside it ----
echo old >kept.png
(cd "$root/work" && exec "$tool" -open-project gen3000/nested.maroka -export-image kept.png >/dev/null 2>&1) &
pid=$!
wait_for "$pid" 0.05 writing "$pid" "$root/work" || fail "the export did not start writing beside the target"
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
expect "the target after a kill during the write" "$(cat kept.png)" old
expect "files beside the target after a kill during the write" "$(ls -A | grep '^\.kept\.png\.')" ""
run output -open-project "$source/samples/shop/shop.maroka" -export-image kept.png
expect "the run after the kill: status" "$status" 0

# ---- SIGTERM and SIGINT in the middle of a write leave nothing either ----
export TMPDIR="$root/tmp"
mkdir -p "$TMPDIR"
# stop SIGNAL FORMAT: exports the large project, sends SIGNAL once the write (of a PDF: the drawing
# of the document, which is made in memory) began; sets $status.
stop() {
    echo old >"stopped.$2"
    # Emptied before the job starts: the previous run's lines would show the moment before this run
    # has even begun (while its shell still ignores SIGINT).
    : >"$root/stopped.out"
    # A job the shell starts in the background ignores SIGINT unless told otherwise.
    # Its lines reach the file as they are written (the PDF moment is read from them).
    env --default-signal=INT stdbuf -oL "$tool" -open-project gen3000/nested.maroka -export-image "stopped.$2" \
        >"$root/stopped.out" 2>&1 &
    pid=$!
    moment() { if [ "$1" = pdf ]; then drawing "$root/stopped.out"; else writing "$pid" "$root/work"; fi; }
    wait_for "$pid" 0.05 moment "$2" || fail "$1 $2: the export did not start writing"
    kill "-$1" "$pid" 2>/dev/null
    wait "$pid"
    status=$?
}
for stopped in "TERM png 143" "INT pdf 130" "TERM pdf 143" "INT png 130" "KILL pdf 137"; do
    read -r signal format code <<<"$stopped"
    stop "$signal" "$format"
    expect "$signal during the $format write: status" "$status" "$code"
    expect "$signal during the $format write: the target" "$(cat "stopped.$format")" old
    expect "$signal during the $format write: files left beside the target" "$(ls -A | grep '^\.stopped\.')" ""
    # A kill leaves the run's private runtime folder (without XDG_RUNTIME_DIR), which the next run removes.
    left=$(ls -A "$TMPDIR" | grep -v "^vantor-$(id -u)$")
    [ "$signal" = KILL ] && left=$(grep -v '^vantor-runtime-' <<<"$left")
    expect "$signal during the $format write: left in TMPDIR" "$left" ""
done
# ---- a run stopped while its lines wait in the output buffer (a file's) keeps them and names the signal ----
for signal in TERM INT; do
    echo old >stopped.png
    env --default-signal=INT "$tool" -open-project gen3000/nested.maroka -export-image stopped.png \
        >"$root/buffered.out" 2>"$root/buffered.err" &
    pid=$!
    wait_for "$pid" 0.05 writing "$pid" "$root/work" || fail "$signal, buffered: the export did not start writing"
    kill "-$signal" "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    expect "$signal, buffered: status" "$status" $((128 + $(kill -l "$signal")))
    expect "$signal, buffered: the progress lines written before it" \
        "$(grep -c -e '^Opening project' -e '^Creating image from model diagram' "$root/buffered.out")" 2
    # The drawing's warnings (relation captions it left out) come before the stop.
    expect "$signal, buffered: standard error" "$(grep -v -E '^Warning: [0-9]+ relation captions? left out: ' "$root/buffered.err")" \
        "Error: The run was stopped by SIG$signal before it ended"
    expect "$signal, buffered: the target" "$(cat stopped.png)" old
done
run output -open-project "$source/samples/shop/shop.maroka" -export-image small.png
expect "the run after the kill: status" "$status" 0
expect "the run after the kill: left in TMPDIR" "$(ls -A "$TMPDIR" | grep -v "^vantor-$(id -u)$")" ""

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "large export: passed"
