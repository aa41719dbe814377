#!/usr/bin/env bash
# One project gives one file: the shop sample and generated projects of 20 and 1,000 entities,
# exported again by the same tool with the same run counter (a fresh settings folder each time),
# give byte-identical PNG files and, with SOURCE_DATE_EPOCH set, byte-identical PDF files whose
# creation date is that moment. Without it the PDF's words stay at the same places (its creation
# date aside).
# Usage: exportDeterminism.sh VANTOR VANTOR_GFS SOURCE_DIR
set -uo pipefail
vantor=$1
data=$2
source=$3
. "$(dirname "$0")/toolRun.sh"
for size in 20 1000; do
    python3 "$source/tools/exportBenchmark/generateNestedProject.py" "$root/p$size" --entities "$size" \
        --name nested >/dev/null || fail "generating the project of $size entities"
done
# fresh_run OUTPUT ARGS...: a run whose settings folder starts empty, so the run counter is the same.
fresh_run() {
    rm -rf "$XDG_CONFIG_HOME"
    run "$@"
}
# layout OUTPUT: the exported PDF's words and their boxes, without the creation date.
layout() {
    pdftotext -bbox "$1" - | grep -v 'name="CreationDate"'
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "pdftotext of $1"
}

for project in "$source/samples/shop/shop.maroka" "$root/p20/nested.maroka" "$root/p1000/nested.maroka"; do
    name=$(basename "$(dirname "$project")")
    for format in png pdf; do
        for round in 1 2; do
            SOURCE_DATE_EPOCH=1700000000 fresh_run output -open-project "$project" \
                -export-image "$root/work/$name-$round.$format"
            [ "$status" -eq 0 ] || fail "$name $format export $round: status $status: $output"
        done
        cmp -s "$root/work/$name-1.$format" "$root/work/$name-2.$format" ||
            fail "two $format exports of $name differ: $(cmp "$root/work/$name-1.$format" "$root/work/$name-2.$format")"
    done
    date=$(pdfinfo -isodates "$root/work/$name-1.pdf" | sed -n 's/^CreationDate: *//p')
    [ "$date" = "2023-11-14T22:13:20Z" ] || fail "$name: the PDF's creation date is [$date], not SOURCE_DATE_EPOCH's"
done

# Without SOURCE_DATE_EPOCH, and with the run counter going on: the same words at the same places.
first=""
for round in 1 2 3 4; do
    run output -open-project "$root/p20/nested.maroka" -export-image "$root/work/run$round.pdf"
    [ "$status" -eq 0 ] || fail "PDF export $round: status $status: $output"
    words=$(layout "$root/work/run$round.pdf")
    [ -n "$words" ] || fail "PDF export $round has no words"
    if [ "$round" -eq 1 ]; then
        first=$words
    elif [ "$words" != "$first" ]; then
        fail "PDF export $round differs from the first:"
        diff <(echo "$first") <(echo "$words") >"$root/work/diff$round.txt"
        head -20 "$root/work/diff$round.txt"
    fi
done
[ "$failures" -eq 0 ] && echo "PASS: repeated exports of one project give the same files"
exit $((failures > 0))
