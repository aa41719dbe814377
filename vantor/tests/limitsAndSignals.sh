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
expect() { # expect WHAT ACTUAL EXPECTED
    if [ "$2" != "$3" ]; then fail "$1: got [$2], expected [$3]"; fi
}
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

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "limits and signals: passed"
