#!/usr/bin/env bash
# An ORM import as a user runs it: `vantor -import-project <fixture> -orm <orm> -export-image out.pdf`
# with a copy of the built tool and its shipped data file, over the framework's fixture folder:
#   FIXTURES/expectation.txt   the hand-written model: "project FOLDER" names the project folder
#                              beside it (imported from a copy that must stay as it was), then
#                              "entity NAME", "field ENTITY NAME ...", "absent NAME" (a name that
#                              must not appear) and the further rows of the document check (see
#                              below: polymorph and many-to-many-polymorph rows for polymorphic
#                              relations; "order ENTITY A,B" its fields in that order; "output
#                              TEXT", part of a line the tool prints);
#   FIXTURES/document.sh       optional: prints the Maroka document that the framework's own
#                              stylesheet makes of the project, checked row by row with xmllint;
#                              with VK_IMPORT_SAVE_CHECK naming the session-services test program,
#                              the project imported in a session and saved is checked the same way;
#   FIXTURES/failures/CASE/    projects that must fail, each with an "expected-error" file whose
#                              lines must each be part of a "Error: " line of the tool, a line that
#                              begins with "Error: " its beginning ("[dir" and "(dir" stand for the
#                              bracket and the project folder);
#   FIXTURES/imports/CASE/     optional: projects that import with status 0, each with an
#                              "expected-output" file: "output TEXT" (part of a line the tool
#                              prints, "[dir" and "(dir" as above), "unsaid TEXT" (part of no line it
#                              prints), "drawn NAME" and "absent NAME" (in the
#                              PDF or not); a case with a "change.sh" imports the expectation's project
#                              folder with that script run in its copy instead of files of its own.
# Usage: ormImportRoad.sh VANTOR VANTOR_GFS FIXTURES ORM [MVC...]
set -uo pipefail
vantor=$1
data=$2
fixtures=$3
orm=$4
shift 4
mvcs=("$@")
. "$(dirname "$0")/../../tests/toolRun.sh"
mkdir -p "$root/logs"
# The imports write their logs here: no update step may run on an imported document.
printf '[system]\nlog-path=%s\n' "$root/logs" >"$root/bin/vantor.ini"
# copy LABEL SOURCE: a copy of a project folder to import, hidden folders included and links followed, under its own
# name.
copy() {
    mkdir -p "$root/projects/$1"
    cp -aL "$2" "$root/projects/$1/" || fail "copy of $2"
    echo "$root/projects/$1/$(basename "$2")"
}
expectation="$fixtures/expectation.txt"
[ -f "$expectation" ] || { echo "FAIL: no $expectation"; exit 1; }
project_name=$(awk '$1 == "project" { print $2 }' "$expectation")
source_project="$fixtures/$project_name"
[ -n "$project_name" ] && [ -d "$source_project" ] || { echo "FAIL: no project folder [$project_name]"; exit 1; }
mapfile -t entities < <(awk '$1 == "entity" { print $2 }' "$expectation")
mapfile -t fields < <(awk '$1 == "field" { print $3 }' "$expectation" | sort -u)
mapfile -t absent < <(awk '$1 == "absent" { print $2 }' "$expectation")
[ "${#entities[@]}" -gt 0 ] || fail "the expectation names no entity"

# The import, exported to PDF: one page that shows every entity and field of the expectation.
import_pdf() { # import_pdf LABEL [-mvc MVC]
    local label=$1
    shift
    local project output
    project=$(copy "$label" "$source_project")
    output="$root/work/$label.pdf"
    rm -f "$root"/logs/*.vklog
    run output_text -log -import-project "$project" -orm "$orm" "$@" -export-image "$output"
    if [ "$status" -ne 0 ] || [ ! -s "$output" ]; then
        fail "$label: exit $status, output: $output_text"
        return
    fi
    while IFS= read -r line; do # output TEXT: part of a line the tool prints ("[dir": the project)
        line=${line#output }
        grep -qF -- "${line//\[dir/[$project}" <<<"$output_text" || fail "$label: no [$line] in the output"
    done < <(grep '^output ' "$expectation")
    ls "$root"/logs/*.vklog >/dev/null 2>&1 || fail "$label: -log wrote no log"
    ! grep -qs "Updating Maroka project" "$root"/logs/*.vklog || fail "$label: an update step ran on the imported document"
    local pages
    pages=$(pdfinfo "$output" 2>&1 | awk '/^Pages:/ { print $2 }')
    [ "$pages" = 1 ] || fail "$label: pdfinfo pages [$pages]"
    local text
    text=$(pdftotext -layout "$output" - 2>&1)
    for name in "${entities[@]}"; do
        grep -qwF -- "${name##*\\}" <<<"$text" || fail "$label: entity ${name} not in the PDF"
    done
    for name in "${fields[@]}"; do
        grep -qwF -- "$name" <<<"$text" || fail "$label: field $name not in the PDF"
    done
    for name in "${absent[@]}"; do
        ! grep -qF -- "$name" <<<"$text" || fail "$label: $name is in the PDF"
    done
    diff -r "$source_project" "$project" >"$root/diff.txt" 2>&1 ||
        fail "$label: the import changed the project folder: $(cat "$root/diff.txt")"
}
import_pdf "$orm"
for mvc in "${mvcs[@]}"; do
    import_pdf "$orm-$mvc" -mvc "$mvc"
done

# The document the stylesheet makes, row by row against the expectation (xmllint as the reader).
# The documents: document.sh's, and with VK_IMPORT_SAVE_CHECK (the session-services test program)
# the project imported in a session and saved, as the tool keeps it.
documents=()
if [ -x "$fixtures/document.sh" ]; then
    if ! "$fixtures/document.sh" "$source_project" >"$root/document.maroka" 2>"$root/document.err"; then
        fail "document.sh: $(cat "$root/document.err")"
    else
        documents+=("$root/document.maroka")
    fi
fi
if [ -n "${VK_IMPORT_SAVE_CHECK:-}" ]; then
    saved_project=$(copy saved "$source_project")
    if ! VK_IMPORT_SAVE_ORM=$orm VK_IMPORT_SAVE_FOLDER=$saved_project VK_IMPORT_SAVE_OUTPUT="$root/saved.maroka" \
        "$VK_IMPORT_SAVE_CHECK" --gtest_filter='DatabaseImportSave.*' >"$root/saver.log" 2>&1 ||
        [ ! -s "$root/saved.maroka" ]; then
        fail "the import could not be saved: $(tail -n 30 "$root/saver.log")"
    else
        diff -r "$source_project" "$saved_project" >"$root/diff.txt" 2>&1 ||
            fail "saved: the import changed the project folder: $(cat "$root/diff.txt")"
        # The saver writes full names ("\Review" for a class without namespace, the module by its
        # full name with namespace "\"): read back in the importer's terms.
        cat >"$root/names.xslt" <<'XSLT'
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="@*|node()"><xsl:copy><xsl:apply-templates select="@*|node()"/></xsl:copy></xsl:template>
  <xsl:template match="entity/@name | association/@from | association/@to | many-to-many/@mn-entity
                       | many-to-many-entity/@name | inheritance-child/@derived-from | embedded/@from | embedded/@to">
    <xsl:attribute name="{name()}">
      <xsl:choose>
        <xsl:when test="starts-with(., '\') and not(contains(substring(., 2), '\'))"><xsl:value-of select="substring(., 2)"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="."/></xsl:otherwise>
      </xsl:choose>
    </xsl:attribute>
  </xsl:template>
  <xsl:template match="module/@name"><xsl:attribute name="name"><xsl:value-of select="../@local-name"/></xsl:attribute></xsl:template>
  <xsl:template match="module/@namespace[. = '\'] | entity[not(contains(substring(@name, 2), '\'))]/@local-name
                       | entity[not(contains(substring(@name, 2), '\'))]/@namespace"/>
</xsl:stylesheet>
XSLT
        if xsltproc "$root/names.xslt" "$root/saved.maroka" >"$root/saved-names.maroka"; then
            documents+=("$root/saved-names.maroka")
        else
            fail "saved: the names could not be read"
        fi
    fi
fi
for document in "${documents[@]}"; do
    echo "document check: $(basename "$document")"
    if [ ! -s "$document" ]; then
        fail "empty document [$document]"
    else
        xmllint --noout "$document" || fail "the document is not well-formed"
        # count XPATH: the number of nodes it selects.
        count() { xmllint --xpath "count($1)" "$document" 2>/dev/null; }
        check() { # check DESCRIPTION XPATH: exactly one node
            local found
            found=$(count "$1")
            [ "$found" = 1 ] || fail "document: $2 (xpath $1 selects ${found:-nothing})"
        }
        entity_xpath() { echo "//entity[@name='$1']"; }
        checked=0
        while read -r kind a b c d e f rest; do
            case "$kind" in
            entity)
                check "$(entity_xpath "$a")" "entity $a"
                expected_fields=$(E="$a" awk '$1 == "field" && $2 == ENVIRON["E"]' "$expectation" | wc -l)
                found=$(count "$(entity_xpath "$a")/field")
                [ "$found" = "$expected_fields" ] || fail "document: entity $a has $found fields, expected $expected_fields"
                ;;
            field) # field ENTITY NAME TYPE [size=N] [scale=N] [default=V] [!ATTRIBUTE (absent)] [flag...]
                local_xpath="$(entity_xpath "$a")/field[@name='$b'][@type='$c']"
                flags="required unique primary auto-increment unsigned"
                for item in $d $e $f $rest; do
                    case "$item" in
                    !*) local_xpath="$local_xpath[not(@${item#!})]" ;;
                    *=*)
                        value=${item#*=}
                        local_xpath="$local_xpath[@${item%%=*}=\"${value//%20/ }\"]"
                        ;;
                    *) local_xpath="$local_xpath[@$item='true']" ;;
                    esac
                done
                for flag in $flags; do
                    grep -qw -- "$flag" <<<"$d $e $f $rest" || local_xpath="$local_xpath[not(@$flag)]"
                done
                check "$local_xpath" "field $a.$b $c $d $e $f $rest"
                ;;
            association) # association FROM TO PAIRS OWNER-ALIAS INVERSE-ALIAS many|one [required] [many-inverse]
                # ("-" as PAIRS: none; as OWNER-ALIAS or INVERSE-ALIAS: empty)
                pairs_xpath=""
                pairs=()
                [ "$c" = - ] || IFS=, read -ra pairs <<<"$c"
                for pair in "${pairs[@]}"; do
                    pairs_xpath="$pairs_xpath[association-field[@from='${pair%%=*}'][@to='${pair#*=}']]"
                done
                xpath="//association[@from='$a'][@to='$b']$pairs_xpath[count(association-field)=${#pairs[@]}]"
                xpath="$xpath[@owner-alias='${d#-}'][@inverse-alias='${e#-}']"
                [ "$f" = one ] && xpath="$xpath[@many-owner='false']" || xpath="$xpath[@many-owner='true']"
                grep -qw required <<<"$rest" && xpath="$xpath[@parent-required='true']" || xpath="$xpath[not(@parent-required)]"
                grep -qw many-inverse <<<"$rest" && xpath="$xpath[@many-inverse='true']" || xpath="$xpath[not(@many-inverse='true')]"
                check "$xpath" "association $a -> $b $c $d $e $f $rest"
                ;;
            embedded) # embedded FROM TO INVERSE-ALIAS one|many
                check "//embedded[@from='$a'][@to='$b'][@inverse-alias='$c'][@many='$([ "$d" = many ] && echo true || echo false)']" \
                    "embedded $a -> $b $c $d"
                ;;
            orm-attribute) # orm-attribute ENTITY NAME VALUE
                check "$(entity_xpath "$a")/orm-attributes/attribute[@name='$b'][.='$c']" "ORM attribute $b of $a"
                ;;
            field-attribute) # field-attribute ENTITY FIELD NAME VALUE
                check "$(entity_xpath "$a")/field[@name='$b']/orm-attributes/attribute[@name='$c'][.='$d']" \
                    "ORM attribute $c of $a.$b"
                ;;
            association-attribute) # association-attribute FROM INVERSE-ALIAS NAME VALUE|[VALUE,...]|- (absent)
                value_xpath="[.='${d//%20/ }']"
                if [ "$d" = - ]; then
                    check "//association[@from='$a'][@inverse-alias='$b'][not(orm-attributes/attribute[@name='$c'])]" \
                        "no ORM attribute $c of $a.$b"
                    continue
                fi
                if [[ "$d" == \[*\] ]]; then # an ordered list: its values in order
                    IFS=, read -ra values <<<"${d:1:${#d}-2}"
                    value_xpath="[count(attribute)=${#values[@]}]"
                    for i in "${!values[@]}"; do value_xpath="$value_xpath[attribute[$((i + 1))][.='${values[$i]}']]"; done
                fi
                check "//association[@from='$a'][@inverse-alias='$b']/orm-attributes/attribute[@name='$c']$value_xpath" \
                    "ORM attribute $c of $a.$b"
                ;;
            side-attribute) # side-attribute JOIN SIDE NAME VALUE: an ORM attribute of a many-to-many side
                check "//many-to-many[@mn-entity='$a']/many-to-many-entity[@name='$b']/orm-attributes/attribute[@name='$c'][.='$d']" \
                    "ORM attribute $c of the $b side of $a"
                ;;
            many-to-many) # many-to-many JOIN OWNER PAIRS ALIAS INVERSE PAIRS ALIAS
                side() { # side NAME PAIRS ALIAS OWNING ("-": no alias)
                    [ "$3" = - ] && set -- "$1" "$2" "" "$4"
                    local x="many-to-many-entity[@name='$1'][@alias='$3'][@owning-side='$4']" p
                    IFS=, read -ra ps <<<"$2"
                    for p in "${ps[@]}"; do x="$x[many-to-many-field[@from='${p%%=*}'][@to='${p#*=}']]"; done
                    echo "$x"
                }
                read -r g h <<<"$rest"
                check "//many-to-many[@mn-entity='$a'][$(side "$b" "$c" "$d" true)][$(side "$e" "$f" "$g" false)]" \
                    "many-to-many $a $b $e"
                ;;
            inheritance) # inheritance CHILD PARENT DISCRIMINATOR TYPE VALUE [BASE-VALUE] ("-": none)
                [ "$c" = - ] && field_test="not(@discriminator-field)" || field_test="@discriminator-field='$c'"
                [ "$e" = - ] && value_test="not(@discriminator-value)" || value_test="@discriminator-value='$e'"
                check "$(entity_xpath "$b")/inheritance-parent[$field_test][@type='$d']" "inheritance parent $b"
                check "$(entity_xpath "$a")/inheritance-child[@derived-from='$b'][$value_test]" "inheritance child $a"
                if [ "$f" = - ]; then
                    check "$(entity_xpath "$b")/inheritance-parent[not(@discriminator-value-base)]" "no discriminator base value of $b"
                elif [ -n "$f" ]; then
                    check "$(entity_xpath "$b")/inheritance-parent[@discriminator-value-base='$f']" "discriminator base value of $b"
                fi
                ;;
            polymorph) # polymorph FROM TO ID-FIELD TYPE-FIELD NAME MORPH-ID OWNER-ALIAS INVERSE-ALIAS many|one [required]
                read -r g h i j <<<"$rest"
                xpath="//association[@from='$a'][@to='$b'][not(association-field)][@owner-alias='$g'][@inverse-alias='$h']"
                xpath="$xpath[association-polymorph[@id-field='$c'][@type-field='$d'][@name='$e'][@id='$f']]"
                [ "$i" = one ] && xpath="$xpath[@many-owner='false']" || xpath="$xpath[@many-owner='true']"
                [ "$j" = required ] && xpath="$xpath[@parent-required='true']" || xpath="$xpath[not(@parent-required)]"
                check "$xpath" "polymorph $a -> $b $c $d $e $f $rest"
                ;;
            many-to-many-polymorph) # many-to-many-polymorph JOIN ID-FIELD TYPE-FIELD NAME MORPH-ID
                check "//many-to-many[@mn-entity='$a']/many-to-many-polymorph[@id-field='$b'][@type-field='$c'][@name='$d'][@id='$e']" \
                    "many-to-many polymorph $a $b $c $d $e"
                ;;
            module) # module NAME [NAMESPACE]
                [ -n "$b" ] && check "/maroka/module[@name='$a'][@namespace='$b']" "module $a $b" ||
                    check "/maroka/module[@name='$a'][not(@namespace)]" "module $a"
                ;;
            index) # index ENTITY NAME unique|plain FIELD[,FIELD...]: the entity's index, its fields in order
                IFS=, read -ra index_fields <<<"$d"
                index_xpath="$(entity_xpath "$a")/index[@name='$b'][count(index-field)=${#index_fields[@]}]"
                [ "$c" = unique ] && index_xpath="$index_xpath[@unique='true']" || index_xpath="$index_xpath[not(@unique='true')]"
                for i in "${!index_fields[@]}"; do index_xpath="$index_xpath[index-field[$((i + 1))][@name='${index_fields[$i]}']]"; done
                check "$index_xpath" "index $b of $a"
                ;;
            order) # order ENTITY FIELD[,FIELD...]: the entity's fields, all of them, in this order
                IFS=, read -ra order_fields <<<"$b"
                order_xpath="$(entity_xpath "$a")[count(field)=${#order_fields[@]}]"
                for i in "${!order_fields[@]}"; do order_xpath="$order_xpath[field[$((i + 1))][@name='${order_fields[$i]}']]"; done
                check "$order_xpath" "fields of $a in the order $b"
                ;;
            description) # description ENTITY TEXT: the entity's description (%20 is a space)
                check "$(entity_xpath "$a")[@description='${b//%20/ }']" "description of $a"
                ;;
            table) # table ENTITY TABLE: the entity's ORM attribute tableName
                check "$(entity_xpath "$a")/orm-attributes/attribute[@name='tableName'][.='$b']" "table of $a"
                ;;
            absent)
                [ "$(count "//*[@name='$a']")" = 0 ] || fail "document: $a is in the document"
                ;;
            project | output | "" | "#"*) continue ;;
            *) fail "expectation: unknown row [$kind]" ;;
            esac
            checked=$((checked + 1))
        done <"$expectation"
        for kind in entity association many-to-many module embedded; do
            # Polymorphic associations are associations too.
            expected=$(awk -v k="$kind" '$1 == k || (k == "association" && $1 == "polymorph")' "$expectation" | wc -l)
            [ "$(count "//$kind")" = "$expected" ] || fail "document: $(count "//$kind") ${kind} elements, expected $expected"
        done
        expected=$(awk '$1 == "inheritance"' "$expectation" | wc -l)
        [ "$(count "//inheritance-child")" = "$expected" ] || fail "document: $(count "//inheritance-child") inheritance children, expected $expected"
        check "/maroka[@version='1.1.3.1584'][@name='$project_name']" "root version and name"
        echo "$checked expectation rows checked in the document"
    fi
done

# import_case KIND CASE_DIR: imports a copy of the case folder (of the expectation's project folder
# changed by the case's change.sh where it has one) into KIND-NAME.pdf; sets $case_name, $project,
# $reference (the folder as it was before the import), $output, $output_text and $status.
import_case() {
    case_name=$(basename "$2")
    if [ -f "$2/change.sh" ]; then
        project=$(copy "$1-$case_name" "$source_project")
        (cd "$project" && bash "$2/change.sh") || fail "$1 $case_name: its change.sh failed"
        reference="$root/projects/$1-$case_name.before"
        cp -a "$project" "$reference" || fail "$1 $case_name: copy of the changed project"
    else
        project=$(copy "$1-$case_name" "$2")
        reference=$2
    fi
    output="$root/work/$1-$case_name.pdf"
    run output_text -import-project "$project" -orm "$orm" -export-image "$output"
}

# Failures: "Error: " with the expected text, exit 1, no image.
for case_dir in "$fixtures"/failures/*/; do
    [ -d "$case_dir" ] || continue
    import_case failure "$case_dir"
    [ "$status" -eq 1 ] || fail "failure $case_name: exit $status, expected 1; output: $output_text"
    [ ! -e "$output" ] || fail "failure $case_name: an image was written"
    errors=$(grep '^Error: ' <<<"$output_text")
    # Each line of expected-error is part of an error line; one that begins with "Error: " begins one.
    while IFS= read -r expected; do
        expected=${expected//\[dir/[$project}
        expected=${expected//(dir/($project}
        if [[ "$expected" == "Error: "* ]]; then
            E="$expected" awk 'index($0, ENVIRON["E"]) == 1 { found = 1 } END { exit !found }' <<<"$errors" ||
                fail "failure $case_name: no error line beginning with [$expected]; output: $output_text"
        else
            grep -qF -- "$expected" <<<"$errors" ||
                fail "failure $case_name: no error line with [$expected]; output: $output_text"
        fi
    done <"$case_dir/expected-error"
    diff -r "$reference" "$project" >"$root/diff.txt" 2>&1 ||
        fail "failure $case_name: the import changed the project folder: $(cat "$root/diff.txt")"
done

# Further imports that succeed with a message.
for case_dir in "$fixtures"/imports/*/; do
    [ -d "$case_dir" ] || continue
    import_case import "$case_dir"
    [ "$status" -eq 0 ] && [ -s "$output" ] || fail "import $case_name: exit $status, output: $output_text"
    text=$(pdftotext -layout "$output" - 2>&1)
    while read -r kind value; do
        case "$kind" in
        output)
            value=${value//\[dir/[$project}
            grep -qF -- "${value//(dir/($project}" <<<"$output_text" || fail "import $case_name: no [$value]: $output_text"
            ;;
        unsaid)
            value=${value//\[dir/[$project}
            ! grep -qF -- "${value//(dir/($project}" <<<"$output_text" || fail "import $case_name: [$value] is said: $output_text"
            ;;
        drawn) grep -qwF -- "$value" <<<"$text" || fail "import $case_name: $value is not in the PDF" ;;
        absent) ! grep -qF -- "$value" <<<"$text" || fail "import $case_name: $value is in the PDF" ;;
        esac
    done <"$case_dir/expected-output"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "import of $orm passed"
