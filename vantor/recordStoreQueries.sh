#!/usr/bin/env bash
# Runs the recording build of the tool over the roads whose queries the tool ships converted:
# -version, the help, an empty project, the bundled sample exported to PDF, PNG and JPEG and a
# one-entity Doctrine 2 import; the first run that loads the configurations records the store it
# leaves, and every session that evaluates its scripts (an import) records the texts that pass
# the syntax check.
#
#   recordStoreQueries.sh RECORDER VANTOR_GFS SAMPLES_FOLDER OUTPUT_RECORDS OUTPUT_STORE OUTPUT_SCRIPTS
set -euo pipefail
recorder=$1 data=$2 samples=$3 output=$4 store=$5 scripts=$6
work="$(mktemp -d "${TMPDIR:-/tmp}/vantor-record-queries.XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home" "$work/run"
cp "$recorder" "$work/bin/vantor"
cp "$data" "$work/bin/Vantor.gfs"
cp -r "$samples/shop" "$work/run/shop"
printf '<?xml version="1.0" encoding="UTF-8"?>\n<maroka version="1.1.3.1584" orm="Doctrine2" name="Empty"/>\n' \
  >"$work/run/empty.maroka"
mkdir -p "$work/run/imported/src/Entity"
cat >"$work/run/imported/src/Entity/Item.php" <<'PHP'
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
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
  ASAN_OPTIONS=detect_leaks=0 VANTOR_RECORD_QUERIES="$work/records" VANTOR_RECORD_STORE="$work/store" \
  VANTOR_RECORD_SCRIPTS="$work/scripts"
run() {
  if ! (cd "$work/run" && "$work/bin/vantor" "$@" >"$work/run.log" 2>&1); then
    echo "Error: recording the store's queries: vantor $* failed:" >&2
    cat "$work/run.log" >&2
    exit 1
  fi
}
run -version
run
run -open-project empty.maroka -export-image empty.pdf
run -open-project shop/shop.maroka -export-image shop.pdf
run -open-project shop/shop.maroka -export-image shop.png -without-border
run -open-project shop/shop.maroka -export-image shop.jpg -fixed-line-colors
run -import-project imported -orm doctrine2 -export-image imported.png
[ -s "$work/records" ] || { echo "Error: recording the store's queries: no run converted a query" >&2; exit 1; }
[ -s "$work/store" ] || { echo "Error: recording the store's queries: no run recorded the store" >&2; exit 1; }
mv "$work/records" "$output"
[ -s "$work/scripts" ] || { echo "Error: recording the store's queries: no session checked a script" >&2; exit 1; }
mv "$work/store" "$store"
mv "$work/scripts" "$scripts"
