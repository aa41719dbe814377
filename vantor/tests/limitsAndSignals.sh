#!/usr/bin/env bash
# The tool under the limits a shell can set and the signals a user or a system sends: each run
# ends with status 0 or with one "Error:" line naming the cause and status 1, or by its signal,
# and leaves nothing beside its target.
# Usage: limitsAndSignals.sh VANTOR VANTOR_GFS SOURCE_DIR
set -uo pipefail
vantor=$1
data=$2
source=$3
. "$(dirname "$0")/toolRun.sh"
shop="$source/samples/shop/shop.maroka"
cd "$root/work" || exit 1
# limited LIMIT-OPTION VALUE OUTPUT_VAR ARGS...: run under `ulimit LIMIT-OPTION VALUE`, no core file.
limited() {
    local option=$1 value=$2 var=$3
    shift 3
    local text
    text=$(cd "$root/work" && ulimit -c 0 && ulimit "$option" "$value" && exec "$tool" "$@" 2>&1)
    status=$?
    printf -v "$var" '%s' "$text"
}
errors() { grep -c '^Error: ' <<<"$1"; }

# ---- an address-space limit: opening a project needs no script engine; an import does ----
mkdir -p doctrine/src/Entity
cat >doctrine/src/Entity/Item.php <<'PHP'
<?php
namespace App\Entity;
use Doctrine\ORM\Mapping as ORM;
/** @ORM\Entity */
class Item
{
    /** @ORM\Id @ORM\Column(type="integer") */
    private $id;
}
PHP
for megabytes in 300 1000; do
    limited -v $((megabytes * 1024)) output -open-project "$shop" -export-image "v$megabytes.png"
    expect "the sample under ulimit -v of $megabytes MB: status" "$status" 0
    [ -s "v$megabytes.png" ] || fail "the sample under ulimit -v of $megabytes MB: no image"
    limited -v $((megabytes * 1024)) output -import-project doctrine -orm doctrine2 -export-image "i$megabytes.png"
    expect "an import under ulimit -v of $megabytes MB: status" "$status" 1
    expect "an import under ulimit -v of $megabytes MB: error lines" "$(errors "$output")" 1
    grep -q '^Error: The script engine needs [0-9]* MB of address space' <<<"$output" ||
        fail "an import under ulimit -v of $megabytes MB: the error does not name the need: $output"
    [ -e "i$megabytes.png" ] && fail "an import under ulimit -v of $megabytes MB wrote an image"
done
limited -v unlimited output -import-project doctrine -orm doctrine2 -export-image imported.png
expect "the import without a limit: status" "$status" 0

# ---- a file-size limit: the write fails with its reason, the old target stays, nothing beside it ----
mkdir -p fsize
echo old >fsize/o.png
limited -f 8 output -open-project "$shop" -export-image fsize/o.png
expect "ulimit -f: status" "$status" 1
expect "ulimit -f: error lines" "$(errors "$output")" 1
grep -q "^Error: .*fsize/o.png.*File too large" <<<"$output" || fail "ulimit -f: $output"
expect "ulimit -f: the target" "$(cat fsize/o.png)" old
expect "ulimit -f: files beside the target" "$(ls -A fsize)" o.png

# ---- too few open files: the error names the cause and the data file, not the project ----
limited -n 10 output -open-project "$shop" -export-image nofile.png
expect "ulimit -n: status" "$status" 1
expect "ulimit -n: error lines" "$(errors "$output")" 1
grep -q "^Error: .*Too many open files" <<<"$output" || fail "ulimit -n: $output"
grep -q "^Error: .*(.*/Vantor.gfs)$" <<<"$output" || fail "ulimit -n: the data file is not its place: $output"
grep -q "^Error: .*shop.maroka" <<<"$output" && fail "ulimit -n: the project is blamed: $output"

# ---- a target no one may write is left as it is ----
echo old >protected.png
chmod 0444 protected.png
run output -open-project "$shop" -export-image protected.png
expect "a write-protected target: status" "$status" 1
grep -q "^Error: .*protected.png.*Permission denied" <<<"$output" || fail "a write-protected target: $output"
expect "a write-protected target: its content" "$(cat protected.png)" old

# ---- the signals that stop a run leave nothing beside the target and end it by the signal ----
python3 "$source/tools/exportBenchmark/generateNestedProject.py" gen --entities 2000 --name nested >/dev/null ||
    fail "generator"
for signal in HUP QUIT PIPE ALRM USR1 USR2; do
    mkdir -p "sig-$signal"
    echo old >"sig-$signal/o.png"
    (cd "$root/work" && ulimit -c 0 && exec "$tool" -open-project gen/nested.maroka -export-image "sig-$signal/o.png" \
        >/dev/null 2>&1) &
    pid=$!
    wait_for "$pid" 0.02 writing "$pid" "$root/work/sig-$signal" || fail "$signal: the export did not start writing"
    kill "-$signal" "$pid" 2>/dev/null
    wait "$pid"
    status=$?
    expect "$signal during the write: status" "$status" $((128 + $(kill -l "$signal")))
    expect "$signal during the write: the target" "$(cat "sig-$signal/o.png")" old
    expect "$signal during the write: files beside the target" "$(ls -A "sig-$signal")" o.png
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "limits and signals: passed"
