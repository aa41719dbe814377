#!/usr/bin/env bash
# One project gives one picture: a generated project of 20 entities whose tables share sides with
# several relations, exported again and again by the same tool, gives the same words at the same
# places in the PDF (`pdftotext -bbox`, creation date aside) every run (colours
# the project leaves open are drawn at random, so pixels are not compared).
# Usage: exportDeterminism.sh VANTOR VANTOR_GFS SOURCE_DIR
set -uo pipefail
vantor=$1
data=$2
source=$3
. "$(dirname "$0")/toolRun.sh"
project="$root/project"
python3 "$source/tools/exportBenchmark/generateNestedProject.py" "$project" --entities 20 --name nested \
    >/dev/null || fail "generating the project"
# layout OUTPUT: the exported PDF's words and their boxes, without the creation date.
layout() {
    pdftotext -bbox "$1" - | grep -v 'name="CreationDate"'
    [ "${PIPESTATUS[0]}" -eq 0 ] || fail "pdftotext of $1"
}
first=""
for round in 1 2 3 4 5 6; do
    run output -open-project "$project/nested.maroka" -export-image "$root/work/run$round.pdf"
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
[ "$failures" -eq 0 ] && echo "PASS: six PDF exports of one project are alike"
exit $((failures > 0))
