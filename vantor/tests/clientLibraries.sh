#!/usr/bin/env bash
# The client libraries of the database servers, HTTP and TLS are opened on first use:
#   - `vantor -version`, `vantor` (the help) and an export of the sample load none of them (the
#     dynamic loader's own account, LD_DEBUG=files, of every process of the run), nor the EXSLT
#     library, which the first stylesheet compiled opens (an -xslt run with an EXSLT function),
#     and a PNG export loads no image plug-in;
#   - the font configuration is read by a run that draws text (the sample), not by the export of an
#     empty project (a missing FONTCONFIG_FILE makes fontconfig say so when it is read);
#   - an import from a server engine loads its client library, and when that library can't be
#     loaded (in a mount namespace of the run, an empty file stands in its place) the run ends
#     with one "Error: Can't load the ... [soname]: reason" line, a non-zero status and no output.
# Usage: clientLibraries.sh VANTOR VANTOR_GFS SOURCE_DIR
set -uo pipefail
vantor=$1
data=$2
source=$3
. "$(dirname "$0")/toolRun.sh"
mkdir -p "$root/ld"
sonames="libpq.so.5 libmariadb.so.3 libcurl.so.4 libssl.so.3 libcrypto.so.3 libexslt.so.0"

# traced NAME ARGS...: runs the tool with the loader's file trace in $root/ld/NAME.<pid>; sets
# $status, $output, $loaded (the client libraries the trace shows loaded) and $plugins (the
# image plug-ins it shows loaded).
traced() {
    local name=$1
    shift
    output=$(cd "$root/work" && LD_DEBUG=files LD_DEBUG_OUTPUT="$root/ld/$name" "$tool" "$@" 2>&1)
    status=$?
    loaded=""
    if ! ls "$root/ld/$name".* >/dev/null 2>&1; then
        fail "$name: the loader wrote no trace"
        return
    fi
    # The trace is read at all: the tool's own Qt library is in it.
    grep -q 'file=libQt5Core\.so\.5 ' "$root/ld/$name".* || fail "$name: the trace does not show libQt5Core.so.5"
    local soname
    for soname in $sonames; do
        if grep -qF "file=$soname " "$root/ld/$name".*; then
            loaded="$loaded $soname"
        fi
    done
    plugins=$(grep -ho 'file=[^ ]*/imageformats/[^ ]*\.so ' "$root/ld/$name".* | sort -u | tr '\n' ' ')
}

traced version -version
[ "$status" -eq 0 ] || fail "-version: status $status: $output"
[ -z "$loaded" ] || fail "-version loaded$loaded"

traced help
[ "$status" -eq 0 ] || fail "help: status $status: $output"
[ -z "$loaded" ] || fail "the help loaded$loaded"

traced export -open-project "$source/samples/shop/shop.maroka" -export-image "$root/work/shop.png"
[ "$status" -eq 0 ] && [ -s "$root/work/shop.png" ] || fail "export: status $status, no image: $output"
[ -z "$loaded" ] || fail "the export loaded$loaded"
[ -z "$plugins" ] || fail "the PNG export loaded the image plug-ins $plugins"

# The font configuration: read for the sample's texts, not for an empty page.
printf '%s\n' '<?xml version="1.0" encoding="UTF-8"?>' \
    '<maroka version="1.1.3.1584" orm="Doctrine2" name="Empty"/>' >"$root/work/empty.maroka"
for row in "empty|$root/work/empty.maroka|0" "sample|$source/samples/shop/shop.maroka|1"; do
    IFS='|' read -r name project reads <<<"$row"
    output=$(cd "$root/work" && FONTCONFIG_FILE=/nonexistent/fonts.conf "$tool" -open-project "$project" \
        -export-image "$root/work/$name.pdf" 2>&1)
    status=$?
    [ "$status" -eq 0 ] && [ -s "$root/work/$name.pdf" ] || fail "$name to PDF: status $status: $output"
    said=$(grep -c '^Fontconfig error' <<<"$output")
    [ "$((said > 0))" -eq "$reads" ] || fail "$name to PDF: the font configuration read $said times, expected $reads: $output"
done

# A stylesheet with an EXSLT function: the first one compiled opens the library, and it works.
cat >"$root/work/sets.xsl" <<'XSL'
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns:set="http://exslt.org/sets" exclude-result-prefixes="set">
  <xsl:output method="text"/>
  <xsl:template match="/"><xsl:value-of select="count(set:distinct(//i))"/></xsl:template>
</xsl:stylesheet>
XSL
echo '<r><i>a</i><i>b</i><i>a</i></r>' >"$root/work/items.xml"
traced xslt -xslt "$root/work/sets.xsl" "$root/work/items.xml" "$root/work/items.txt"
[ "$status" -eq 0 ] || fail "-xslt: status $status: $output"
[ "$(cat "$root/work/items.txt" 2>/dev/null)" = "2" ] || fail "-xslt with set:distinct wrote [$(cat "$root/work/items.txt" 2>/dev/null)]"
case "$loaded" in *libexslt.so.0*) ;; *) fail "the -xslt run did not load libexslt.so.0: [$loaded]" ;; esac

# A closed port: the run connects, so it loads the client library, and fails.
pg="host=127.0.0.1;port=1;database=vk;schema=public;user=vk;password=vk;"
my="host=127.0.0.1;port=1;catalog=vk;user=vk;password=vk;"
traced postgres -import-database -orm doctrine2 -type postgres -connection-string "$pg" -export-image "$root/work/pg.pdf"
[ "$status" -ne 0 ] || fail "postgres import to a closed port: status 0"
case "$loaded" in *libpq.so.5*) ;; *) fail "the postgres import did not load libpq.so.5: [$loaded]" ;; esac

# The namespace: a user namespace of its own unless the caller may make mount namespaces.
if [ "$(id -u)" -eq 0 ]; then
    namespace=(unshare --mount)
else
    namespace=(unshare --map-root-user --mount)
fi
: >"$root/empty.so"
for row in "postgres|libpq.so.5|PostgreSQL client library|$pg" "mysql|libmariadb.so.3|MariaDB client library|$my"; do
    IFS='|' read -r engine soname description connection <<<"$row"
    # The file the loader finds by the soname.
    found=$(ldconfig -p | awk -v name="$soname" '$1 == name && /x86-64/ {print $NF; exit}')
    library=$(readlink -f "$found")
    if [ -z "$found" ] || [ ! -f "$library" ]; then
        fail "$engine: ldconfig finds no $soname"
        continue
    fi
    out="$root/work/$engine.pdf"
    output=$(cd "$root/work" && "${namespace[@]}" sh -c 'mount --bind "$1" "$2" || exit 90; shift 2; exec "$@"' sh \
        "$root/empty.so" "$library" "$tool" -import-database -orm doctrine2 -type "$engine" \
        -connection-string "$connection" -export-image "$out" 2>&1)
    status=$?
    if [ "$status" -eq 90 ] || [[ "$output" == "unshare: "* ]]; then
        fail "$engine: no mount namespace with an empty $library (${namespace[*]}): $output"
        continue
    fi
    [ "$status" -ne 0 ] || fail "$engine without $soname: status 0"
    errors=$(grep '^Error: ' <<<"$output")
    [ "$(grep -c '^Error: ' <<<"$output")" -eq 1 ] || fail "$engine without $soname: not one error line: $output"
    case "$errors" in
    "Error: Can't load the $description [$soname]: "?*) ;;
    *) fail "$engine without $soname: error line [$errors]" ;;
    esac
    [ -e "$out" ] && fail "$engine without $soname wrote $out"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "client libraries: passed"
