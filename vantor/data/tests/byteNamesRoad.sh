#!/usr/bin/env bash
# File names that are not UTF-8 (a Linux name is bytes), as a user runs the tool on them:
#   - a project of each framework in a folder so named, with a source file or a folder of such a
#     name inside, is read whole: the diagram and the counts are those of the same project under
#     plain names (under LC_ALL=C too);
#   - the import's lines (the tool's and its scripts') name such a byte with \xHH;
#   - a decomposed name (e and U+0301, as macOS has kept names) of a source file or a folder is
#     read as well;
#   - an export to such a name writes exactly that name, and its messages name it with \xHH; one
#     to a folder of such a name that is not there is refused naming it so.
# Usage: byteNamesRoad.sh VANTOR VANTOR_GFS
set -uo pipefail
vantor=$1
data=$2
. "$(dirname "$0")/../../tests/toolRun.sh"
fixtures="$(dirname "$0")/fixtures"
shop="$(cd "$(dirname "$0")/../../.." && pwd)/samples/shop/shop.maroka"
e=$(printf '\xe9')
ff=$(printf '\xff')
decomposed=$(printf 'e\xcc\x81')
projects="$root/projects"

# import FOLDER ORM OUT: imports $projects/FOLDER to $root/work/OUT.pdf; sets $status, $output,
# $text (the PDF's text, its lines sorted) and $summary (the closing line, the project's name left out).
import() {
    output=$(cd "$projects" && "$tool" -import-project "$1" -orm "$2" -export-image "$root/work/$3.pdf" 2>&1)
    status=$?
    text=$(pdftotext -raw "$root/work/$3.pdf" - 2>&1 | sort)
    summary=$(grep -a ' imported: ' <<<"$output" | LC_ALL=C sed 's/^.*\] imported: //')
}

# case NAME FIXTURE ORM FROM=TO...: the fixture imported as it is and again as a copy in the folder
# "NAME\xE9" (NAME$suffix when suffix is set) with each path FROM (relative to it) renamed TO (in its
# folder; @ for \xE9, ! for \xFF, ^ for e and U+0301).
case_() {
    local name=$1 fixture=$2 orm=$3 rename copy=$1${suffix-$e}
    shift 3
    cp -r "$fixtures/$fixture" "$projects/$name"
    cp -r "$fixtures/$fixture" "$projects/$copy"
    for rename in "$@"; do
        local from="$projects/$copy/${rename%%=*}" to=${rename#*=}
        to=${to//@/$e}
        to=${to//!/$ff}
        to=${to//^/$decomposed}
        mv "$from" "$(dirname "$from")/$to" || fail "$name: can't rename [$rename]"
    done
    import "$name" "$orm" "$name"
    [ "$status" -eq 0 ] || fail "$name: the plain copy ends with $status: $output"
    local plainText=$text plainSummary=$summary
    import "$copy" "$orm" "$name-bytes"
    [ "$status" -eq 0 ] || fail "$copy: status $status: $output"
    [ -n "$summary" ] && expect "$copy: the closing line" "$summary" "$plainSummary"
    [ -n "$plainText" ] && expect "$copy: the diagram's text" "$text" "$plainText"
    grep -aq $'\xef\xbf\xbd' <<<"$output" && fail "$copy: a name was read as U+FFFD: $output"
    # A byte that is not UTF-8 shows as \xHH in every line, the scripts' too.
    LC_ALL=C grep -aq "[$e$ff]" <<<"$output" && fail "$copy: a line holds a byte that is not UTF-8: $output"
    grep -aqF " found in [$name${suffix-\\xE9}]: " <<<"$output" || fail "$copy: the scan's line doesn't name it so: $output"
}

case_ laravel laravel/blog laravel \
    database/migrations/2014_10_12_000000_create_users_table.php=2014_10_12_000000_create_us@rs_table.php app/Http=Ht!p
case_ cakephp cakephp/cms cakephp src/Model/Table/CommentsTable.php=Comm@ntsTable.php src/Controller=Contr@ller
case_ doctrine2yaml doctrine2/yaml doctrine2 config/doctrine/App.Entity.Sales.Order.orm.yml=App.Entity.Sales.Ord@r.orm.yml
case_ doctrine2xml doctrine2/xml doctrine2 config/doctrine/App.Entity.Sales.Address.orm.xml=App.Entity.Sales.Addr@ss.orm.xml
case_ propel propel/bookstore propel docs=d!cs
# The locale plays no part.
plain=$text
output=$(cd "$projects" && LC_ALL=C "$tool" -import-project "propel$e" -orm propel -export-image "$root/work/c.pdf" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "LC_ALL=C: status $status: $output"
expect "LC_ALL=C: the diagram's text" "$(pdftotext -raw "$root/work/c.pdf" - 2>&1 | sort)" "$plain"

# Decomposed names of a source file and a folder, in a folder of a UTF-8 name.
suffix=-nfd case_ laraveld laravel/blog laravel \
    database/migrations/2014_10_12_000000_create_users_table.php=2014_10_12_000000_create_us^rs_table.php app/Http=Htt^p
suffix=-nfd case_ doctrine2yamld doctrine2/yaml doctrine2 config/doctrine/App.Entity.Sales.Order.orm.yml=App.Entity.Sales.Ord^r.orm.yml

# An export writes the very name asked for, and names it with \xHH.
mkdir -p "$root/work/lx"
run output -open-project "$shop" -export-image "lx/l$e.pdf"
[ "$status" -eq 0 ] || fail "export: status $status: $output"
expect "export: the files written" "$(ls "$root/work/lx" | od -An -c | tr -s ' ')" "$(printf 'l\xe9.pdf\n' | od -An -c | tr -s ' ')"
grep -aqxF 'Creating image from model diagram. [lx/l\xE9.pdf]' <<<"$output" || fail "export: the name not shown as \\xE9: $output"
run output -open-project "$shop" -export-image "gone$e/l$e.png"
expect "export to a missing folder: status" "$status" 1
grep -aqF "Error: Can't export diagram to [gone\\xE9/l\\xE9.png]: the folder [$root/work/gone\\xE9] doesn't exist" \
    <<<"$output" || fail "export to a missing folder: $output"
grep -aq "Opening project" <<<"$output" && fail "export to a missing folder: the input was read: $output"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "byte names road: passed"
