#!/usr/bin/env bash
# `vantor -import-project` and `-import-database` as a user runs them, with a copy of the built
# tool beside the test store, whose "Test" framework scans "*.xml" fragments and whose "Database"
# importer keeps a copy of the catalogue document it is given.
# Usage: importRoad.sh VANTOR TEST_STORE_GFS DATABASE_COPY
set -uo pipefail
vantor=$1
data=$2
databaseCopy=$3
. "$(dirname "$0")/toolRun.sh"
mkdir -p "$root/work/fragments/sub" "$root/tmp" "$root/runtime"
chmod 700 "$root/runtime"
export TMPDIR="$root/tmp" XDG_RUNTIME_DIR="$root/runtime"
contains() { # contains WHAT TEXT NEEDLE
    case "$2" in
    *"$3"*) ;;
    *) fail "$1: [$3] missing in: $2" ;;
    esac
}

cat >"$root/work/fragments/customer.xml" <<'EOF'
<entity name="Customer"><field name="id" type="integer" primary="true"/><field name="email" type="string"/></entity>
EOF
cat >"$root/work/fragments/sub/purchase.xml" <<'EOF'
<entity name="Purchase"><field name="number" type="integer" primary="true"/><field name="placed" type="datetime"/></entity>
EOF

# A project folder scanned and imported through the framework's scripts.
run out -import-project fragments -orm Test -export-image model.pdf
if [ "$status" -ne 0 ] || [ ! -f "$root/work/model.pdf" ]; then
    fail "import of the fragments: status $status: $out"
else
    grep -q '^Pages: *1$' <<<"$(pdfinfo "$root/work/model.pdf")" || fail "model.pdf has not one page"
    text=$(pdftotext -raw "$root/work/model.pdf" -)
    for name in Customer id email Purchase number placed; do
        contains "model.pdf" "$text" "$name"
    done
fi

# A framework without import function says so before anything is scanned, and writes nothing.
run out -import-project fragments -orm Test2 -export-image test2.png
[ "$status" -eq 1 ] || fail "-orm Test2: status $status"
contains "-orm Test2" "$out" "Orm framework [Test2] doesn't support import function."
[ "$(grep -c '^Error: ' <<<"$out")" -eq 1 ] || fail "-orm Test2: not one error line: $out"
[ ! -e "$root/work/test2.png" ] || fail "-orm Test2 wrote test2.png"

# An unknown framework.
run out -import-project fragments -orm NoSuchOrm -export-image none.png
[ "$status" -ne 0 ] || fail "-orm NoSuchOrm: status 0"
contains "-orm NoSuchOrm" "$out" "NoSuchOrm"
[ ! -e "$root/work/none.png" ] || fail "-orm NoSuchOrm wrote none.png"

# A database's catalogue handed to the configuration's "Database" importer: a well-formed
# catalog-info document with the database's tables, its temporary file gone afterwards.
sqlite3 "$root/work/db.sqlite" \
    'CREATE TABLE author(id INTEGER PRIMARY KEY, name TEXT); CREATE TABLE book(id INTEGER PRIMARY KEY, author_id INTEGER REFERENCES author(id), "Title" VARCHAR(40));' ||
    fail "sqlite3 could not create db.sqlite"
rm -f "$databaseCopy"
run out -import-database -orm Test -type sqlite -connection-string "filename=db.sqlite;" -export-image db.png
if [ "$status" -ne 0 ] || [ ! -f "$root/work/db.png" ]; then
    fail "import of db.sqlite: status $status: $out"
elif [ ! -f "$databaseCopy" ]; then
    fail "the importer was given no catalogue document"
else
    xmllint --noout "$databaseCopy" || fail "the catalogue document is not well-formed"
    catalogued=$(xmllint --xpath '/catalog-info/table/@name' "$databaseCopy" | sed 's/ name="\([^"]*\)"/\1\n/g' |
        grep -v '^$' | sort | tr '\n' ' ')
    listed=$(sqlite3 "$root/work/db.sqlite" .tables | tr -s ' ' '\n' | grep -v '^$' | sort | tr '\n' ' ')
    [ "$catalogued" = "$listed" ] || fail "catalogue tables [$catalogued], sqlite3 lists [$listed]"
fi
# The installation's marker file stays in the tool's own folder there, by design.
app="./vantor-$(id -u)"
left=$(cd "$root/tmp" && find . -mindepth 1 ! -path "$app" ! -path "$app/Vantor" ! -path "$app/Vantor/uvDEjaewDja.tmp")
[ -z "$left" ] || fail "temporary files left behind: $left"

# A database that cannot be opened ends with one error line and no image.
run out -import-database -orm Test -type sqlite -connection-string "filename=missing/db.sqlite;" -export-image no.png
[ "$status" -eq 1 ] || fail "missing database: status $status: $out"
[ "$(grep -c '^Error: ' <<<"$out")" -eq 1 ] || fail "missing database: not one error line: $out"
contains "missing database" "$(grep '^Error: ' <<<"$out")" "missing/db.sqlite"
[ ! -e "$root/work/no.png" ] || fail "missing database wrote no.png"

# SQLite databases that are not there, not databases or not named end with one error line that
# names the cause; no file is made and nothing is drawn.
head -c 2048 /dev/urandom >"$root/work/noise.db"
sqlite3 "$root/work/real.db" "CREATE TABLE shelf (id INTEGER PRIMARY KEY)"
mkdir -p "$root/work/folder.db"
mkfifo "$root/work/pipe.db"
while IFS='|' read -r name connection expected; do
    run out -import-database -orm Test -type sqlite -connection-string "$connection" -export-image no.png
    [ "$status" -eq 1 ] || fail "$name: status $status: $out"
    [ "$(grep -c '^Error: ' <<<"$out")" -eq 1 ] || fail "$name: not one error line: $out"
    contains "$name" "$(grep '^Error: ' <<<"$out")" "$expected"
    [ ! -e "$root/work/no.png" ] || fail "$name wrote no.png"
done <<'EOF'
absent file|filename=typo.db;|Can't find database file [typo.db]
a folder|filename=folder.db;|Database file [folder.db] is a folder, not a database file
a pipe|filename=pipe.db;|Database file [pipe.db] is no regular file
not a database|filename=noise.db;|Database file [noise.db] is no SQLite database
unclosed pair|filename=real.db|The last pair [filename] of the connection string is not closed by ";"
no file name|memory=false;|The SQLite connection string names no `filename`
EOF
[ ! -e "$root/work/typo.db" ] || fail "the absent database file was made"

if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "import road: all checks passed"
