#!/usr/bin/env bash
# `vantor -import-project DIR -orm doctrine2 -export-image out.pdf` as a user runs it, with a copy of
# the built tool and its shipped data file: the shop fixture draws every entity and field on one PDF
# page and stays unchanged; the failure fixtures end with an error line and status 1.
# Usage: doctrine2Import.sh VANTOR VANTOR_GFS FIXTURES
set -uo pipefail
vantor=$1
data=$2
fixtures=$3
. "$(dirname "$0")/../../tests/toolRun.sh"
# run NAME FIXTURE_DIR: imports a pristine copy of the fixture into NAME.pdf; sets $status, $output
# and $text (the PDF's text); the copy must be unchanged afterwards.
run() {
    local name=$1 source=$2
    local project="$root/projects/$name"
    rm -rf "$project"
    cp -r "$source" "$project"
    output=$(cd "$root/work" && "$root/bin/vantor" -import-project "$project" -orm doctrine2 \
        -export-image "$root/work/$name.pdf" 2>&1)
    status=$?
    text=""
    if [ -f "$root/work/$name.pdf" ]; then
        text=$(pdftotext -layout "$root/work/$name.pdf" - 2>&1)
    fi
    local changes
    changes=$(diff -r "$source" "$project" 2>&1)
    [ -z "$changes" ] || fail "$name: the import changed the project folder: $changes"
}
expect_drawn() { # expect_drawn NAME EXPECTATION_FILE
    local name=$1
    [ "$status" -eq 0 ] || fail "$name: status $status: $output"
    local pages
    pages=$(pdfinfo "$root/work/$name.pdf" 2>&1 | sed -n 's/^Pages: *//p')
    [ "$pages" = "1" ] || fail "$name: pdfinfo pages [$pages]"
    local words
    words=$(echo "$text" | tr -s ' \t' '\n\n')
    while read -r kind entity rest; do
        [ "$kind" = "entity" ] || continue
        entity=${entity%:}
        for word in "$entity" $rest; do
            grep -qxF -- "$word" <<<"$words" || fail "$name: [$word] of [$entity] is not drawn"
        done
    done <"$2"
}
# expect_words NAME DRAWN ABSENT: every word of DRAWN is a word of the drawing, no word of ABSENT
# stands in its text.
expect_words() {
    local words word
    words=$(echo "$text" | tr -s ' \t' '\n\n')
    for word in $2; do
        grep -qxF -- "$word" <<<"$words" || fail "$1: [$word] is not drawn"
    done
    for word in $3; do
        grep -qwF -- "$word" <<<"$text" && fail "$1: [$word] is drawn"
    done
}
# told_once NAME WARNING...: each warning is a whole line of the output, and only one.
told_once() {
    local name=$1 warning
    shift
    for warning in "$@"; do
        [ "$(grep -cxF -- "$warning" <<<"$output")" -eq 1 ] || fail "$name: not told once: [$warning]: $output"
    done
}
expect_error() { # expect_error NAME MESSAGE
    [ "$status" -eq 1 ] || fail "$1: status $status, expected 1: $output"
    grep -qF -- "Error: " <<<"$output" || fail "$1: no error line: $output"
    grep -qF -- "$2" <<<"$output" || fail "$1: [$2] not reported: $output"
}

# The shop, in doc-block annotations, PHP 8 attributes, XML and YAML mapping files, static
# loadMetadata methods and mapping files of Doctrine's PHP driver.
for form in annotations attributes xml yaml staticphp php; do
    run $form "$fixtures/$form"
    expect_drawn $form "$fixtures/shop.expected"
    for skipped in AuditEntry PriceCalculator; do
        grep -qF "$skipped" <<<"$text" && fail "$form: [$skipped] is drawn"
    done
done

# A folder named relative to the working folder, with a trailing slash, as users write it.
relative=$(cd "$root/projects" && "$root/bin/vantor" -import-project annotations/ -orm doctrine2 \
    -export-image "$root/work/relative.pdf" 2>&1)
[ $? -eq 0 ] || fail "relative: $relative"
relative_text=$(pdftotext "$root/work/relative.pdf" - 2>/dev/null)
grep -qw CardPayment <<<"$relative_text" || fail "relative: nothing drawn"

# Three files give three entities (each file has its own parser); a table name may hold an apostrophe.
run threeFiles "$fixtures/threeFiles"
[ "$status" -eq 0 ] || fail "threeFiles: status $status: $output"
for entity in Alpha Beta Gamma; do
    count=$(echo "$text" | grep -ow "$entity" | wc -l)
    [ "$count" -eq 1 ] || fail "threeFiles: [$entity] drawn $count times"
done

# Comments between a declaration's attribute groups (an apostrophe or quotes in them) leave every
# group to the declaration: the class, its key and its many-to-one with the join column are drawn.
run commentedAttributes "$fixtures/commentedAttributes"
[ "$status" -eq 0 ] || fail "commentedAttributes: status $status: $output"
grep -qF "imported: 2 entities, 1 association, 0 many-to-many relations," <<<"$output" ||
    fail "commentedAttributes: no summary: $output"
expect_words commentedAttributes "Note label tag_ref Tag" ""

# A doc block and an attribute group before one declaration, in either order, are both its own: the
# doc block's mapping is read beside attributes of other libraries (a class, a key, a field and a
# many-to-one with its join column), also between two attribute groups (a class, a key, a field, a
# promoted parameter); where both map, the attribute group is read, but in a class that only its doc
# block maps as an entity (its attribute group has HasLifecycleCallbacks alone) the doc block, its
# traits' and its mapped superclass's traits' too.
run docBlockAttributes "$fixtures/docBlockAttributes/src"
[ "$status" -eq 0 ] || fail "docBlockAttributes: status $status: $output"
grep -qF "imported: 4 entities, 1 association, 0 many-to-many relations," <<<"$output" ||
    fail "docBlockAttributes: no summary: $output"
expect_words docBlockAttributes "Note label string(40) tag_ref Tag Badge title string(30) level smallint Ledger code string(12) tally string(45)" \
    "traitattr auditedOn string(44) string(46)"
run docBlockAttributesBoth "$fixtures/docBlockAttributesBoth"
[ "$status" -eq 0 ] || fail "docBlockAttributesBoth: status $status: $output"
expect_words docBlockAttributesBoth "Card suit string(60)" "string(40)"
# Invoice's own doc-block-only members are none of its fields: their doc blocks are not read at all.
grep -q "0 warnings" <<<"$output" || fail "docBlockAttributesBoth: warnings: $output"
! grep -qw "memo\|payer" <<<"$text" || fail "docBlockAttributesBoth: a member only a doc block maps is drawn: $text"

# A mapped superclass's association to a class written without namespace targets, for an entity
# inheriting its property that is not private, that class in the entity's namespace (Doctrine's
# metadata of the entity completes it): Delta draws App\Model\Stock; the three entities of
# App\Entity, whose App\Entity\Stock is no entity, lose it, told once at the superclass's line.
run superclassMissingTarget "$fixtures/superclassMissingTarget"
[ "$status" -eq 0 ] || fail "superclassMissingTarget: status $status: $output"
grep -qF "imported: 5 entities, 1 association, 0 many-to-many relations," <<<"$output" ||
    fail "superclassMissingTarget: no summary: $output"
told_once superclassMissingTarget \
    "Warning: Association [App\Entity\Base::stock] targets [App\Entity\Stock], which no Doctrine2 mapping maps as an entity: left out ($root/projects/superclassMissingTarget/src/Entity/Base.php:14)"
expect_words superclassMissingTarget "Delta stock_id Alpha Beta Gamma" ""

# A single-table root's indexes on columns only a class below it maps are that class's, as the
# hierarchy's table has them; one on a column of the root and one of a class below is left out, told
# once at the root with the classes that map each column. A column no class maps is told as on any
# index, and the index is drawn on the class that maps the rest.
run defaultMap "$fixtures/defaultMap"
[ "$status" -eq 0 ] || fail "defaultMap: status $status: $output"
told_once defaultMap \
    "Warning: The index [fleet_mix] of [App\Fleet\Vehicle] names columns that no one class of its single-table hierarchy draws all of ([plate] of [App\Fleet\Vehicle]; [seats] of [App\Fleet\Bus], [App\Fleet\Car]): left out ($root/projects/defaultMap/src/Vehicle.php:18)"
[ "$(grep -c '^Warning' <<<"$output")" -eq 1 ] || fail "defaultMap: other warnings: $output"
run singleTableTypo "$fixtures/singleTableTypo"
[ "$status" -eq 0 ] || fail "singleTableTypo: status $status: $output"
told_once singleTableTypo \
    "Warning: The index [seats_typo] of [App\Fleet\Vehicle] names the column [sieats], which the class does not draw: left out of the index ($root/projects/singleTableTypo/src/Vehicle.php:14)"
[ "$(grep -c '^Warning' <<<"$output")" -eq 1 ] || fail "singleTableTypo: other warnings: $output"
# A field a single-table root's index names is looked up on the root alone, as the schema tool does:
# one only a class below maps is told and left out of the index, the root's kept.
run singleTableFields "$fixtures/singleTableFields"
[ "$status" -eq 0 ] || fail "singleTableFields: status $status: $output"
for index in fld_idx u_fields; do
    told_once singleTableFields \
        "Warning: The index [$index] of [App\Fleet\Vehicle] names the field [wheels], which the class does not draw: left out of the index ($root/projects/singleTableFields/src/Vehicle.php:16)"
done
[ "$(grep -c '^Warning' <<<"$output")" -eq 2 ] || fail "singleTableFields: other warnings: $output"
# Comments among a property type's words are spaces to PHP: the type is read without them.
run typeComments "$fixtures/typeComments"
[ "$status" -eq 0 ] || fail "typeComments: status $status: $output"
grep -qF "imported: 2 entities, 4 associations," <<<"$output" || fail "typeComments: no summary: $output"
! grep -q '^Warning' <<<"$output" || fail "typeComments: warnings: $output"

# An attribute-mapped superclass's members are mapped where they are declared, as Doctrine 3's
# attribute driver maps them: targets written without namespace ('Owner') and Owner::class alike
# resolve in the superclass's namespace (App\Entity\Owner, integer keys, for Delta of App\Model too,
# whose own Owner's key is string(8)), and the default join table is the superclass's (base_owner).
run superclassAttributeTargets "$fixtures/superclassAttributeTargets"
[ "$status" -eq 0 ] || fail "superclassAttributeTargets: status $status: $output"
grep -qF "imported: 6 entities, 6 associations, 2 many-to-many relations," <<<"$output" ||
    fail "superclassAttributeTargets: no summary: $output"
expect_words superclassAttributeTargets "Delta owner_id holder_id keeper_id base_owner base_id" "delta_owner alpha_owner"
[ "$(grep -o 'string(8)' <<<"$text" | wc -l)" -eq 1 ] ||
    fail "superclassAttributeTargets: a key drawn to App\Model\Owner: $text"

# A join column naming only the column it references is named as Doctrine's naming strategy names
# it: a many-to-one's "<field>_id" (not "<field>_<referenced column>"), a join table's
# "<class>_<referenced column>".
run joinColumnNames "$fixtures/joinColumnNames"
[ "$status" -eq 0 ] || fail "joinColumnNames: status $status: $output"
expect_words joinColumnNames "country_id city_id country_code" "country_country"

# Join tables of one name in several schemas are as many join entities, the one of the default schema
# named by the table, the others "<schema>__<name>"; a table both sides own is one.
run joinTableNames "$fixtures/joinTableNames/schemas"
[ "$status" -eq 0 ] || fail "joinTableNames: status $status: $output"
expect_words joinTableNames "links readers__links writers__links book_id writer_book_id linked_book_id" ""
grep -qF "imported: 5 entities, 0 associations, 3 many-to-many relations," <<<"$output" || fail "joinTableNames: no summary: $output"
run joinTableBothSides "$fixtures/joinTableNames/bothSides"
[ "$status" -eq 0 ] || fail "joinTableBothSides: status $status: $output"
expect_words joinTableBothSides "readers__links writers__links" "links"
[ "$(grep -cw 'readers__links' <<<"$text")" -eq 1 ] || fail "joinTableBothSides: readers__links is not drawn once: $text"
grep -qF "imported: 4 entities, 0 associations, 3 many-to-many relations," <<<"$output" || fail "joinTableBothSides: no summary: $output"
# A join table or join column named empty, or by backticks alone, takes the default name, in
# attributes and doc blocks alike, where the import ended naming none of the sources.
run emptyJoinNames "$fixtures/emptyJoinNames"
[ "$status" -eq 0 ] || fail "emptyJoinNames: status $status: $output"
expect_words emptyJoinNames "note_tag tag_note tag_id note_id" ""
grep -qF "imported: 4 entities, 1 association, 2 many-to-many relations," <<<"$output" || fail "emptyJoinNames: no summary: $output"
# Names in thousands of backticks lose those at their ends alone, where the stylesheet stopped on its
# nesting limit naming only the import's own temporary files.
ticks=$(printf '%*s' 5000 '' | tr ' ' '`')
mkdir -p "$root/work/manyTicks/src"
printf '<?php\nnamespace App;\nuse Doctrine\\ORM\\Mapping as ORM;\n#[ORM\\Entity]\nclass Note\n{\n    #[ORM\\Id, ORM\\Column]\n    private int $id;\n    #[ORM\\ManyToOne(targetEntity: Note::class)]\n    #[ORM\\JoinColumn(name: '"'"'%s'"'"')]\n    private $parent;\n    #[ORM\\ManyToMany(targetEntity: Note::class)]\n    #[ORM\\JoinTable(name: '"'"'%s'"'"')]\n    private $links;\n}\n' \
    "${ticks}parent\`ref${ticks}" "${ticks}links${ticks}" >"$root/work/manyTicks/src/Note.php"
run manyTicks "$root/work/manyTicks"
[ "$status" -eq 0 ] || fail "manyTicks: status $status: $output"
expect_words manyTicks "links parent\`ref" ""

# A join column (of a to-one association or a join table) that refers to a column its target lacks
# (the default "id" of a class keyed by other columns) is drawn on that column, added to the target
# as its key types it (integer for a composite key), with one warning per association; one whose
# target maps the column is not told.
run referencedColumns "$fixtures/referencedColumns"
[ "$status" -eq 0 ] || fail "referencedColumns: status $status: $output"
city="$root/projects/referencedColumns/src/City.php"
told_once referencedColumns \
    "Warning: Association [App\Atlas\City::country] refers to the column [id] of [App\Atlas\Country] (join column [country_id]), which the class does not map: it is drawn on that column, added to [App\Atlas\Country] ($city:17)" \
    "Warning: Association [App\Atlas\City::capitalOf] refers to the column [id] of [App\Atlas\Country] (join column [capital_of]), which the class does not map: it is drawn on that column, added to [App\Atlas\Country] ($city:21)" \
    "Warning: Association [App\Atlas\City::region] refers to the column [id] of [App\Atlas\Region] (join column [region_id]), which the class does not map: it is drawn on that column, added to [App\Atlas\Region] ($city:24)" \
    "Warning: Association [App\Atlas\Club::countries] refers to the column [id] of [App\Atlas\Country] (join column [country_id]), which the class does not map: it is drawn on that column, added to [App\Atlas\Country] ($root/projects/referencedColumns/src/Club.php:16)"
grep -qF "Street::city" <<<"$output" && fail "referencedColumns: a column the target maps is told: $output"
grep -qF "imported: 6 entities, 4 associations, 1 many-to-many relation, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 4 warnings" <<<"$output" ||
    fail "referencedColumns: no summary: $output"
for line in "id : string(64)" "country_id : string(64)" "capital_of : string(64)" "region_id : integer" "level : smallint"; do
    grep -qF -- "$line" <<<"$text" || fail "referencedColumns: [$line] is not drawn: $text"
done

# A join column whose referencedColumnName names a field of the target whose column has another name
# (of a to-one association and of a join table) is typed as that field and drawn on it, as Doctrine's
# schema tool takes it, with a warning; one that names a field of a column of that name is not told.
run referencedFieldNames "$fixtures/referencedFieldNames"
[ "$status" -eq 0 ] || fail "referencedFieldNames: status $status: $output"
told_once referencedFieldNames \
    "Warning: Association [App\Atlas\City::origin] refers to the column [code] of [App\Atlas\Country] (join column [origin]), which the class does not map: its field [code] maps the column [country_code]: it is drawn on that field ($root/projects/referencedFieldNames/src/City.php:17)" \
    "Warning: Association [App\Atlas\Club::countries] refers to the column [code] of [App\Atlas\Country] (join column [country]), which the class does not map: its field [code] maps the column [country_code]: it is drawn on that field ($root/projects/referencedFieldNames/src/Club.php:18)"
grep -qE "City::(homeland|web)" <<<"$output" && fail "referencedFieldNames: a column the target maps is told: $output"
grep -qF "imported: 4 entities, 3 associations, 1 many-to-many relation, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 2 warnings" <<<"$output" ||
    fail "referencedFieldNames: no summary: $output"
for line in "origin : string(3)" "country_iso : string(2)" "country_tld : string(8)" "country : string(3)" "code : string(3)"; do
    grep -qF -- "$line" <<<"$text" || fail "referencedFieldNames: [$line] is not drawn: $text"
done

# A join column that refers to a column quoted in backticks (`code`) by its name refers to that
# column: typed as its field, untold.
run referencedQuotedColumn "$fixtures/referencedQuotedColumn"
[ "$status" -eq 0 ] || fail "referencedQuotedColumn: status $status: $output"
grep -qF "imported: 2 entities, 1 association, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 0 warnings" <<<"$output" ||
    fail "referencedQuotedColumn: no summary: $output"
grep -qF -- "product_code : string(12)" <<<"$text" || fail "referencedQuotedColumn: the join column is not typed as the key: $text"

# A class that only its static loadMetadata maps is drawn with its fields.
run loadMetadata "$fixtures/loadMetadata"
[ "$status" -eq 0 ] || fail "loadMetadata: status $status: $output"
grep -qF "name : string(64)" <<<"$text" || fail "loadMetadata: [User] is not drawn with its fields: $text"
grep -qF "title : string(32)" <<<"$text" || fail "loadMetadata: [Team] (LoadMetadata) is not drawn with its fields: $text"

# What static PHP holds besides the calls of ClassMetadata and its builders (a control structure,
# another class's call) is left out, each with one warning naming the file and line,
# a builder method's statement in the builder's file; the rest imports.
run staticWarnings "$fixtures/staticWarnings"
[ "$status" -eq 0 ] || fail "staticWarnings: status $status: $output"
for word in Owner Ticket "createdBy : string(64)" "owner_id : integer"; do
    grep -qF -- "$word" <<<"$text" || fail "staticWarnings: [$word] is not drawn"
done
grep -qF "title" <<<"$text" && fail "staticWarnings: the field in the if statement is drawn"
ticket="Warning: The static PHP mapping of [App\Entity\Ticket]"
told_once staticWarnings \
    "$ticket holds a control structure [if (PHP_VERSION_ID > 80000)], which is not read: left out ($root/projects/staticWarnings/src/Entity/Ticket.php:18)" \
    "$ticket holds [TicketMapping::extend(\$builder);], which is not read: left out ($root/projects/staticWarnings/src/Entity/Ticket.php:22)" \
    "$ticket holds a control structure [foreach (['a', 'b'] as \$suffix)], which is not read: left out ($root/projects/staticWarnings/src/Mapping/TicketMetadataBuilder.php:12)"
# The override of the field the if statement maps has no field left to change.
told_once staticWarnings \
    "Warning: The Doctrine2 mapping of [App\Entity\Ticket] overrides [title], which is no field of it, its traits or its mapped superclasses: the override is left out ($root/projects/staticWarnings/src/Entity/Ticket.php:21)"
# An index over that field's column is named at its own statement.
told_once staticWarnings \
    "Warning: The index [title_idx] of [App\Entity\Ticket] names the column [title], which the class does not draw: left out of the index ($root/projects/staticWarnings/src/Entity/Ticket.php:25)"
# One that a builder's method adds, at its statement in the builder's file.
told_once staticWarnings \
    "Warning: The index [audit_idx] of [App\Entity\Ticket] names the column [ghost], which the class does not draw: left out of the index ($root/projects/staticWarnings/src/Mapping/TicketMetadataBuilder.php:16)"
# A field, association, embedded object and override that it makes, likewise.
builder="$root/projects/staticWarnings/src/Mapping/TicketMetadataBuilder.php"
told_once staticWarnings \
    "Warning: The length [wide] of field [App\Entity\Ticket::code] is not a number: the field is drawn without a size ($builder:17)" \
    "Warning: Association [App\Entity\Ticket::reviewer] targets [App\Mapping\Reviewer], which no Doctrine2 mapping maps as an entity: left out ($builder:18)" \
    "Warning: Embedded [App\Entity\Ticket::period] names [App\Mapping\Period], which no Doctrine2 mapping maps as an embeddable: left out ($builder:19)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Ticket] overrides [archived], which is no field of it, its traits or its mapped superclasses: the override is left out ($builder:20)"

# A class mapped by a mapping file and in its source takes the file's mapping, with a message.
run both "$fixtures/both"
[ "$status" -eq 0 ] || fail "both: status $status: $output"
grep -qw mappedText <<<"$text" || fail "both: the mapping file's field is not drawn"
grep -qw annotatedText <<<"$text" && fail "both: the source's field is drawn"
grep -qF "Class [App\Note] is mapped in [$root/projects/both/config/doctrine/App.Note.orm.xml] and in [$root/projects/both/src/Note.php]" <<<"$output" ||
    fail "both: no message names both files: $output"

# Attributes on promoted constructor parameters map the properties the parameters declare.
run promoted "$fixtures/promoted"
[ "$status" -eq 0 ] || fail "promoted: status $status: $output"
grep -qF "text : string(64)" <<<"$text" || fail "promoted: the promoted property is not drawn: $text"
grep -qF "promoted constructor parameters" <<<"$output" && fail "promoted: a warning: $output"

# Properties declared with "var", PHP's old spelling of public, are mapped by their own doc blocks.
run varProperties "$fixtures/varProperties"
[ "$status" -eq 0 ] || fail "varProperties: status $status: $output"
for drawn in "id : integer" "title : string(40)" "body : text"; do
    grep -qF -- "$drawn" <<<"$text" || fail "varProperties: [$drawn] is not drawn: $text"
done

# Traits lend their mapped properties to the entities and mapped superclasses that use them, and
# the traits they use in turn; a property the class declares itself keeps its own mapping; a
# trait's association to an unmapped class is told once, at the trait's own file and line.
run traits "$fixtures/traits"
[ "$status" -eq 0 ] || fail "traits: status $status: $output"
expect_words traits "Post User Shelf author_id" ""
for drawn in "createdAt : datetime_immutable" "archivedOn : date" "updatedAt : date" "rowId : integer" "label : string(64)"; do
    [ "$(grep -oF -- "$drawn" <<<"$text" | wc -l)" -ge 1 ] || fail "traits: [$drawn] is not drawn: $text"
done
[ "$(grep -oF "createdAt : datetime_immutable" <<<"$text" | wc -l)" -eq 2 ] || fail "traits: createdAt is not on Post and User: $text"
[ "$(grep -oF "archivedOn : date" <<<"$text" | wc -l)" -eq 2 ] || fail "traits: archivedOn is not on Post and User: $text"
[ "$(grep -oF "updatedAt : datetime" <<<"$text" | wc -l)" -eq 1 ] || fail "traits: Post's own updatedAt is not kept: $text"
grep -qw cache <<<"$text" && fail "traits: an unmapped trait property is drawn"
told_once traits \
    "Warning: Association [App\Entity\Concerns\ArchivedTrait::archive] targets [App\Entity\Concerns\Archive], which no Doctrine2 mapping maps as an entity: left out ($root/projects/traits/src/Entity/Concerns/ArchivedTrait.php:13)"
grep -qxF "Doctrine2 project [$root/projects/traits] imported: 3 entities, 1 association, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 1 association, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 1 warning" <<<"$output" ||
    fail "traits: no summary: $output"

# A trait reached twice lends its members once: through two traits that use it, and through a
# class and the mapped superclass it extends; traits that use each other in a cycle end at once.
run traitsTwice "$fixtures/traitsTwice"
[ "$status" -eq 0 ] || fail "traitsTwice: status $status: $output"
expect_words traitsTwice "Article Author Note Ring turns phase" ""
[ "$(grep -oF "revision : integer" <<<"$text" | wc -l)" -eq 2 ] || fail "traitsTwice: revision is not once on Article and Note: $text"
[ "$(grep -oF "author_id : integer" <<<"$text" | wc -l)" -eq 2 ] || fail "traitsTwice: author_id is not once on Article and Note: $text"
grep -qxF "Doctrine2 project [$root/projects/traitsTwice] imported: 4 entities, 2 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 0 warnings" <<<"$output" ||
    fail "traitsTwice: no summary: $output"

# A field given no type takes the one Doctrine's typed-field mapper gives its property's declared
# class: a backed enum's backing type (its own property, a trait's, in attributes, a static
# loadMetadata and an XML mapping), the date classes' types, and in a mapping file int, bool, float and array's; a type
# given stays.
run typedFields "$fixtures/typedFields"
[ "$status" -eq 0 ] || fail "typedFields: status $status: $output"
for drawn in "rank : integer" "status : string(12)" "tier : integer" "level : smallint" "priority : integer" "subject : string(40)" \
    "grade : integer" "awardedAt : datetime_immutable"; do
    grep -qF -- "$drawn" <<<"$text" || fail "typedFields: [$drawn] is not drawn: $text"
done
# An item of a property list after the first has the list's type, as PHP's reflection reads it:
# its column is typed from it.
run propertyLists "$fixtures/propertyLists"
[ "$status" -eq 0 ] || fail "propertyLists: status $status: $output"
for drawn in "low : integer" "high : integer" "openedAt : datetime_immutable" "closedAt : datetime_immutable"; do
    grep -qF -- "$drawn" <<<"$text" || fail "propertyLists: [$drawn] is not drawn: $text"
done
run typedFieldsXml "$fixtures/typedFieldsXml"
[ "$status" -eq 0 ] || fail "typedFieldsXml: status $status: $output"
for drawn in "rank : integer" "openedAt : datetime_immutable" "closedAt : datetime" "title : string(80)" "id : integer" \
    "votes : integer" "pinned : boolean" "score : float" "labels : json"; do
    grep -qF -- "$drawn" <<<"$text" || fail "typedFieldsXml: [$drawn] is not drawn: $text"
done
# A mapping file's field whose property a trait (or a trait it uses) or a parent class declares is
# typed from that declaration, as PHP's reflection finds it; a parent's private property is none of
# the class's and leaves the field a string (Board in XML, Pin in YAML).
for drawn in "stampedAt : datetime_immutable" "hits : integer" "archived : boolean"; do
    [ "$(grep -oF -- "$drawn" <<<"$text" | wc -l)" -eq "$([ "$drawn" = "stampedAt : datetime_immutable" ] && echo 1 || echo 2)" ] ||
        fail "typedFieldsXml: [$drawn] is not drawn on each class: $text"
done
[ "$(grep -oF "secret : string" <<<"$text" | wc -l)" -eq 2 ] || fail "typedFieldsXml: the private parent property is typed: $text"
# PHP reads a scalar type in any case (Listing's INT and ?Bool).
for drawn in "level : integer" "open : boolean"; do
    grep -qF -- "$drawn" <<<"$text" || fail "typedFieldsXml: [$drawn] is not drawn: $text"
done

# Attribute and association overrides replace what an entity inherits from its mapped superclasses,
# the nearest first: PHP 8 attributes (Guest; a mapped superclass's, Staff's, for Clerk), doc blocks
# (Admin), XML (Member), YAML (Visitor) and static PHP (Clerk). One naming no member, and one giving
# another type, which Doctrine refuses, are each left out with a warning. A mapped superclass's
# override does not reach a field a subclass declares itself (Cashier's nickname keeps its length
# 99; Staff's override of it names no member of Staff), and Cashier's own override of name, refused
# for its type, leaves Staff's in force (80, not Person's 100). Staff's override of name holds a
# 1,500-character argument with quotes, an escaped quote, commas and brackets before its length.
run overrides "$fixtures/overrides"
[ "$status" -eq 0 ] || fail "overrides: status $status: $output"
expect_words overrides "Admin Guest Member Visitor Clerk Cashier Address guest_address_id admin_address_id visitor_address_id clerk_address_id" ""
[ "$(grep -owF "address_id" <<<"$text" | wc -l)" -eq 2 ] || fail "overrides: [address_id] is not drawn on Member and Cashier alone: $text"
for drawn in "name : string(240)" "name : string(50)" "name : string(60)" "name : string(80)" "name : string(100)" "nickname : string(99)"; do
    count=1
    [ "$drawn" = "name : string(80)" ] && count=2
    [ "$(grep -oF -- "$drawn" <<<"$text" | wc -l)" -eq "$count" ] || fail "overrides: [$drawn] is not drawn $count times: $text"
done
grep -qF "nickname : string(20)" <<<"$text" && fail "overrides: Staff's override changed Cashier's own nickname: $text"
[ "$(grep -oE "(^| )id : integer" <<<"$text" | wc -l)" -eq 7 ] || fail "overrides: an identifier changed its type: $text"
left="the override is left out"
told_once overrides \
    "Warning: The Doctrine2 mapping of [App\Entity\Admin] overrides [nickname], which is no field of it, its traits or its mapped superclasses: $left ($root/projects/overrides/src/Entity/Admin.php:17)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Visitor] overrides [id] with the type [string], which is not its type [integer]: $left ($root/projects/overrides/config/doctrine/App.Entity.Visitor.orm.yml)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Staff] overrides [nickname], which is no field of it, its traits or its mapped superclasses: $left ($root/projects/overrides/src/Entity/Staff.php:12)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Cashier] overrides [name] with the type [text], which is not its type [string]: $left ($root/projects/overrides/src/Entity/Cashier.php:9)"
grep -qxF "Doctrine2 project [$root/projects/overrides] imported: 7 entities, 6 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 4 warnings" <<<"$output" ||
    fail "overrides: no summary: $output"

# An association override whose join table has no name (XML, which Doctrine 2.14's XML driver reads
# as an empty name): the table is named after the overriding entity (lathe_part), as the annotation,
# attribute and YAML drivers complete it, with the override's owner column; Drill keeps tool_part.
run overrideJoinTable "$fixtures/overrideJoinTable"
[ "$status" -eq 0 ] || fail "overrideJoinTable: status $status: $output"
expect_words overrideJoinTable "tool_part lathe_part lathe_ref tool_id part_id" "lathe_id"

# Mapping arguments naming class constants (self::, a parent's, an interface's, another project
# class's, parent:: in attributes, in attributes, doc blocks and static PHP arrays) take the literal
# values the classes declare; a constant no class declares stays as written, its size left out
# with the warning. A doc block's static:: or parent:: constant, which Doctrine's annotation reader
# refuses, is left out with a warning (Note's subtitle and lede). An argument written as an
# expression of literals and constants (Book's blurb, isbn and its column, which Book's index names;
# Shelf's span and width) takes its value where reading it left to right is what PHP does; another
# (Book's mixed, 1 + A * 2) stays as written with the warning, and a doc block's (Note's strap, and
# the default of Note's dial in its options, - 5), which Doctrine's annotation reader does not read,
# is left out with a warning.
run constants "$fixtures/constants"
[ "$status" -eq 0 ] || fail "constants: status $status: $output"
for drawn in "title : string(120)" "body : text" "code : string(16)" "price : decimal(10,2)" "heading : string(72)" "summary : string(48)" \
    "slug : string(24)" "tag : string(12)" "caption : string(64)" "label : string(40)" "ref : string(24)" "spine : string(64)" "notes : text" \
    "blurb : string(240)" "isbn : string(17)" "span : string(64)" "width : string(56)"; do
    grep -qF -- "$drawn" <<<"$text" || fail "constants: [$drawn] is not drawn: $text"
done
[ "$(grep -oF "code : string(16)" <<<"$text" | wc -l)" -eq 3 ] || fail "constants: Limits::CODE is not read for the three classes: $text"
for field in subtitle lede extra mixed strap; do
    grep -qE "(^| )$field : string( |$)" <<<"$text" || fail "constants: [$field] is not drawn as a string without a size: $text"
done
where="$root/projects/constants/src/Entity"
unresolved="which Doctrine's annotation reader does not resolve in a doc block: the argument is left out"
told_once constants \
    "Warning: The length [Limits::UNKNOWN] of field [App\Entity\Book::other] is not a number: the field is drawn without a size ($where/Book.php:34)" \
    "Warning: The length [1 + self::TITLE_LENGTH * 2] of field [App\Entity\Book::mixed] is not a number: the field is drawn without a size ($where/Book.php:52)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Note::strap] gives [length] an expression, which Doctrine's annotation reader does not read: the argument is left out ($where/Note.php:47)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Note::dial] gives [default] an expression, which Doctrine's annotation reader does not read: the argument is left out ($where/Note.php:52)" \
    "Warning: The length [Sizes::MISSING] of field [App\Entity\Shelf::extra] is not a number: the field is drawn without a size ($where/Shelf.php:27)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Note::subtitle] names the constant [parent::PAGE_LENGTH], $unresolved ($where/Note.php:37)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Note::lede] names the constant [static::LEDE_TYPE], $unresolved ($where/Note.php:42)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Note::lede] names the constant [STATIC::HEADING_LENGTH], $unresolved ($where/Note.php:42)"
grep -qxF "Doctrine2 project [$root/projects/constants] imported: 4 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 8 warnings" <<<"$output" ||
    fail "constants: no summary: $output"

# Interfaces that extend each other in a cycle: each is searched once for a constant, so one that no
# class declares ends in its warning rather than a search along every path of the cycle.
run constantCycle "$fixtures/constantCycle"
[ "$status" -eq 0 ] || fail "constantCycle: status $status: $output"
grep -qF -- "face : string(36)" <<<"$text" || fail "constantCycle: RingC::WIDTH is not read: $text"
grep -qE "(^| )rim : string( |$)" <<<"$text" || fail "constantCycle: [rim] is not drawn without a size: $text"
told_once constantCycle \
    "Warning: The length [self::MISSING] of field [App\Entity\Dial::rim] is not a number: the field is drawn without a size ($root/projects/constantCycle/src/Entity/Dial.php:18)"

# Octal numbers in an expression (a constant keeps the text it was written with): PHP counts 010 as
# 8, so such an expression stays unread with its warning rather than taking 010 as ten.
run constantNumbers "$fixtures/constantNumbers"
[ "$status" -eq 0 ] || fail "constantNumbers: status $status: $output"
grep -qF -- "face : string(24)" <<<"$text" || fail "constantNumbers: WIDTH * 2 is not read: $text"
# A literal alone is its value: hexadecimal, octal and binary, digits grouped by "_".
for drawn in "hex : string(32)" "octal : string(8)" "binary : string(16)" "grouped : string(1000)"; do
    grep -qF -- "$drawn" <<<"$text" || fail "constantNumbers: no [$drawn]: $text"
done
for field in dial hand; do
    grep -qE "(^| )$field : string( |$)" <<<"$text" || fail "constantNumbers: [$field] is not drawn without a size: $text"
done
told_once constantNumbers \
    "Warning: The length [self::OCTAL * 2] of field [App\Entity\Gauge::dial] is not a number: the field is drawn without a size ($root/projects/constantNumbers/src/Entity/Gauge.php:17)" \
    "Warning: The length [010 + 1] of field [App\Entity\Gauge::hand] is not a number: the field is drawn without a size ($root/projects/constantNumbers/src/Entity/Gauge.php:20)"

# A file that does not parse before its class annotations is left out by the scan with a warning
# naming file and line; the rest imports and the summary counts it.
run unparsable "$fixtures/failures/unparsable"
[ "$status" -eq 0 ] || fail "unparsable: status $status: $output"
grep -qw Good <<<"$text" || fail "unparsable: [Good] is not drawn"
grep -qw Broken <<<"$text" && fail "unparsable: [Broken] is drawn"
count=$(grep -cF "Warning: Can't find end of heredoc mark [EOT] ($root/projects/unparsable/src/Entity/Broken.php:7): the file maps nothing that is imported and is left out" <<<"$output")
[ "$count" -eq 1 ] || fail "unparsable: the warning is told $count times: $output"
grep -qxF "Doctrine2 project [$root/projects/unparsable] imported: 1 entity, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects, 1 file that can't be parsed; 1 warning" <<<"$output" ||
    fail "unparsable: no summary: $output"

# A file that stops parsing after its class annotations ends the import, naming the file and line.
run unparsableLate "$fixtures/failures/unparsableLate"
expect_error unparsableLate "Program parser error, can't find [*/] ($root/projects/unparsableLate/src/Entity/Late.php:13)"

# A member the parser can't read is left out with its attribute and one warning naming file and
# line; the entity's other members, the file's other class and the other files are drawn.
run skippedMember "$fixtures/skippedMember"
[ "$status" -eq 0 ] || fail "skippedMember: status $status: $output"
for drawn in First Second Third "after : string(20)"; do
    grep -qF "$drawn" <<<"$text" || fail "skippedMember: [$drawn] is not drawn: $text"
done
grep -qw broken <<<"$text" && fail "skippedMember: [broken] is drawn: $text"
told_once skippedMember \
    "Warning: Invalid variable character[b], different than \$ ($root/projects/skippedMember/src/Entity/Pair.php:14): the statement can't be read and is left out"
grep -qxF "Doctrine2 project [$root/projects/skippedMember] imported: 3 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 1 warning" <<<"$output" ||
    fail "skippedMember: no summary: $output"

# "/**@ORM\Entity*/" (no white space after "/**") is a plain comment for PHP: it maps nothing, as
# Doctrine's annotation driver reads it, with one warning naming file and line where it stands
# before a declaration (a class the scan then finds unmapped, a member); one in a method body is
# no mapping and told by none.
run notDocComments "$fixtures/notDocComments"
[ "$status" -eq 0 ] || fail "notDocComments: status $status: $output"
expect_words notDocComments "Kept docName string(14)" "Plain plainName string(12)"
told_once notDocComments \
    "Warning: The comment has no white space after /** and so is no doc comment for PHP ($root/projects/notDocComments/src/Entity/Plain.php:6): the comment maps nothing" \
    "Warning: The comment has no white space after /** and so is no doc comment for PHP ($root/projects/notDocComments/src/Entity/Kept.php:12): the comment maps nothing"
[ "$(grep -c "no doc comment" <<<"$output")" -eq 2 ] || fail "notDocComments: other comments told: $output"
grep -qF "imported: 1 entity, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 2 warnings" <<<"$output" ||
    fail "notDocComments: no summary: $output"
# A source the scan finds unmapped and that is read on (beside a mapping file, or holding a mark
# of a mapping in code such as "implements") tells its comments once, when it is parsed, its
# members' too.
for reread in codeMark mappingFile; do
    mkdir -p "$root/$reread"
    cp -r "$fixtures/notDocComments/." "$root/$reread/"
    if [ $reread = codeMark ]; then
        sed -i 's/^class Plain$/class Plain implements \\JsonSerializable/; s/^}$/    public function jsonSerialize(): mixed { return 1; }\n}/' \
            "$root/$reread/src/Entity/Plain.php"
        grep -q 'implements \\JsonSerializable' "$root/$reread/src/Entity/Plain.php" || fail "$reread: no implements"
        entities="1 entity"
    else
        cp -r "$fixtures/unparsableHelper/config" "$root/$reread/"
        cp "$fixtures/unparsableHelper/src/Entity/Item.php" "$root/$reread/src/Entity/"
        entities="2 entities"
    fi
    run $reread "$root/$reread"
    [ "$status" -eq 0 ] || fail "$reread: status $status: $output"
    for line in Plain.php:6 Plain.php:9 Kept.php:12; do
        told_once $reread \
            "Warning: The comment has no white space after /** and so is no doc comment for PHP ($root/projects/$reread/src/Entity/$line): the comment maps nothing"
    done
    grep -qF "imported: $entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 3 warnings" <<<"$output" ||
        fail "$reread: no summary: $output"
done

# A comment between the words of a declaration (after a modifier, in a class head, a type or a
# default, in a trait use) is read as PHP reads it: the doc comment of a declaration is the last one
# before its class body, its function name or the end of its property, and the mapping is that one's
# (Shelf's label has PHP's "@var" one and no column, rank the bigint one after its "=", code the one
# in the trait use before it).
run docCommentsInDeclarations "$fixtures/docCommentsInDeclarations"
[ "$status" -eq 0 ] || fail "docCommentsInDeclarations: status $status: $output"
grep -qF "imported: 2 entities, 1 association, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 0 warnings" <<<"$output" ||
    fail "docCommentsInDeclarations: no summary: $output"
for drawn in "title : string(80)" "shelf_id : integer" "rank : bigint" "code : string(20)"; do
    grep -qF -- "$drawn" <<<"$text" || fail "docCommentsInDeclarations: [$drawn] is not drawn: $text"
done
expect_words docCommentsInDeclarations "Note Shelf" "label"
[ "$(grep -cE "^ *id : integer$" <<<"$text")" -eq 2 ] || fail "docCommentsInDeclarations: a key is not drawn: $text"

# Beside mapping files every PHP source is read for the parents of the mapped classes: a member of
# one that can't be read is left out with a warning; one that does not parse is left out with a
# warning when no mapping names its class, and ends the import when a mapped class extends it.
run unparsableHelper "$fixtures/unparsableHelper"
[ "$status" -eq 0 ] || fail "unparsableHelper: status $status: $output"
grep -qw Item <<<"$text" || fail "unparsableHelper: [Item] is not drawn"
grep -qF "Warning: Invalid variable character[f], different than \$ ($root/projects/unparsableHelper/src/Util/Formatter.php:8): the statement can't be read and is left out" <<<"$output" ||
    fail "unparsableHelper: no warning: $output"
grep -qxF "Doctrine2 project [$root/projects/unparsableHelper] imported: 1 entity, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 1 warning" <<<"$output" ||
    fail "unparsableHelper: no summary: $output"
run unparsableParent "$fixtures/failures/unparsableParent"
expect_error unparsableParent "Error: Program parser error, can't find [*/] ($root/projects/unparsableParent/src/Entity/Stored.php:8)"

# Hostile sources beside a mapping file: a file of random bytes and a class body the file ends in
# are left out with a warning naming file and line, an entity with a 1 MB string literal imports;
# an entity whose class body is not closed ends the import naming file and line. Each run takes
# less than 10 s and leaves the folder as it was.
bad="$root/bad"
mkdir -p "$bad/config/doctrine" "$bad/src/Entity" "$bad/src/Junk"
cp "$fixtures/unparsableHelper/config/doctrine/App.Entity.Item.orm.xml" "$bad/config/doctrine/"
cp "$fixtures/unparsableHelper/src/Entity/Item.php" "$bad/src/Entity/"
head -c 1048576 /dev/urandom >"$bad/src/Junk/random.php"
printf '<?php\n\nnamespace App\\Junk;\n\nclass Unclosed\n{\n    public $a;\n' >"$bad/src/Junk/Unclosed.php"
{
    printf '<?php\n\nnamespace App\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n#[ORM\\Entity]\nclass Literal\n{\n'
    printf '    #[ORM\\Id, ORM\\Column(type: "integer")]\n    private int $id;\n\n    private string $text = %s;\n}\n' \
        "'$(head -c 1048576 /dev/zero | tr '\0' x)'"
} >"$bad/src/Entity/Literal.php"
started=$(date +%s)
run badInputs "$bad"
[ $(($(date +%s) - started)) -lt 10 ] || fail "badInputs: the import took $(($(date +%s) - started)) s"
[ "$status" -eq 0 ] || fail "badInputs: status $status: $output"
for entity in Item Literal; do
    grep -qw "$entity" <<<"$text" || fail "badInputs: [$entity] is not drawn"
done
for warning in \
    "Warning: The file does not begin with \"<?php\" ($root/projects/badInputs/src/Junk/random.php:1): the file maps nothing" \
    "Warning: The block opened here is not closed at the end of the file ($root/projects/badInputs/src/Junk/Unclosed.php:6): the file maps nothing" \
    "imported: 2 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects, 2 files that can't be parsed; 2 warnings"; do
    grep -qF -- "$warning" <<<"$output" || fail "badInputs: no [$warning]: $output"
done
mkdir -p "$bad/../badMapped/src"
printf '<?php\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n/** @ORM\\Entity */\nclass Cut\n{\n    /** @ORM\\Id @ORM\\Column(type="integer") */\n    private $id;\n' \
    >"$root/badMapped/src/Cut.php"
started=$(date +%s)
run badMapped "$root/badMapped"
[ $(($(date +%s) - started)) -lt 10 ] || fail "badMapped: the import took $(($(date +%s) - started)) s"
expect_error badMapped "Error: The block opened here is not closed at the end of the file ($root/projects/badMapped/src/Cut.php:7)"

# When every source failed before its mapping, the failures are told before "No ... mapping found".
mkdir -p "$root/onlyBroken/src"
cp "$fixtures/failures/unparsable/src/Entity/Broken.php" "$root/onlyBroken/src/"
run onlyBroken "$root/onlyBroken"
expect_error onlyBroken "No Doctrine2 mapping found in [$root/projects/onlyBroken]"
grep -qF "Warning: Can't find end of heredoc mark [EOT] ($root/projects/onlyBroken/src/Broken.php:7)" <<<"$output" ||
    fail "onlyBroken: no warning: $output"

# PHP reads a source as bytes: a Latin-1 letter in an entity's comment is read as its character; a
# control character, which the syntax tree can't hold, leaves that entity out with one warning
# naming the file and line. An empty XML mapping file maps nothing and is left out with a warning.
# The rest imports.
bytes="$root/bytes"
mkdir -p "$bytes/src/Entity" "$bytes/config/doctrine"
cp "$fixtures/unparsableHelper/config/doctrine/App.Entity.Item.orm.xml" "$bytes/config/doctrine/"
cp "$fixtures/unparsableHelper/src/Entity/Item.php" "$bytes/src/Entity/"
: >"$bytes/config/doctrine/App.Entity.Empty.orm.xml"
printf '<?php\n\nnamespace App\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n/**\n * Caf\xe9 cr\xe8me\n * @ORM\\Entity\n */\nclass Latin\n{\n    /** @ORM\\Id @ORM\\Column(type="integer") */\n    private $id;\n}\n' \
    >"$bytes/src/Entity/Latin.php"
printf '<?php\n\nnamespace App\\Entity;\n\nuse Doctrine\\ORM\\Mapping as ORM;\n\n// a \x01 here\n#[ORM\\Entity]\nclass Control\n{\n    #[ORM\\Id, ORM\\Column(type: "integer")]\n    private int $id;\n}\n' \
    >"$bytes/src/Entity/Control.php"
run bytes "$bytes"
[ "$status" -eq 0 ] || fail "bytes: status $status: $output"
for entity in Item Latin; do
    grep -qw "$entity" <<<"$text" || fail "bytes: [$entity] is not drawn"
done
grep -qw Control <<<"$text" && fail "bytes: [Control] is drawn"
told_once bytes \
    "Warning: The file is empty: it maps nothing and is left out ($root/projects/bytes/config/doctrine/App.Entity.Empty.orm.xml)" \
    "Warning: The source holds the control character 0x01, which a syntax-tree document can't hold ($root/projects/bytes/src/Entity/Control.php:7): the file can't be read and is left out"
grep -qF "left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects, 1 file that can't be parsed; 2 warnings" <<<"$output" ||
    fail "bytes: no summary: $output"

# A mapping file that is not well-formed ends the import with its name and line.
run brokenXml "$fixtures/failures/brokenXml"
expect_error brokenXml "($root/projects/brokenXml/config/doctrine/App.Entity.User.orm.xml:"

# A YAML mapping with a syntax error ends the import with its name and line.
run brokenYaml "$fixtures/failures/brokenYaml"
expect_error brokenYaml "[uri: $root/projects/brokenYaml/config/doctrine/App.Entity.User.orm.yml]"
expect_error brokenYaml "error at line 5"

# Nothing to import.
mkdir -p "$root/empty"
run empty "$root/empty"
expect_error empty "No Doctrine2 mapping found in [$root/projects/empty]"
run superclassOnly "$fixtures/failures/superclassOnly"
expect_error superclassOnly "No Doctrine2 mapping found in [$root/projects/superclassOnly]: 1 file read maps no entity"

# What names a class that no mapping maps is left out with one warning line naming the class and
# the mapping file and line; the rest imports, and the summary counts what is left out. A member of
# a mapped superclass is told once, for the superclass.
run unmapped "$fixtures/unmapped"
[ "$status" -eq 0 ] || fail "unmapped: status $status: $output"
told_once unmapped \
    "Warning: Association [App\Entity\Order::customer] targets [App\Entity\Customer], which no Doctrine2 mapping maps as an entity: left out ($root/projects/unmapped/src/Entity/Order.php:14)" \
    "Warning: Association [App\Entity\Shelf::books] targets [App\Entity\Book], which no Doctrine2 mapping maps as an entity: left out ($root/projects/unmapped/config/doctrine/App.Entity.Shelf.orm.xml:8)" \
    "Warning: Association [App\Entity\Shelf::room] targets [App\Entity\Room], which no Doctrine2 mapping maps as an entity: left out ($root/projects/unmapped/config/doctrine/App.Entity.Shelf.orm.xml:12)" \
    "Warning: Embedded [App\Entity\Shelf::size] names [App\Entity\Size], which no Doctrine2 mapping maps as an embeddable: left out ($root/projects/unmapped/config/doctrine/App.Entity.Shelf.orm.xml:11)" \
    "Warning: The discriminator map of [App\Entity\Note] names [App\Entity\Memo], which no Doctrine2 mapping maps as an entity: left out ($root/projects/unmapped/src/Entity/Note.php:12)"
count=$(grep -cF "Warning: Association [App\Entity\Audited::author] targets [App\Entity\User], which no Doctrine2 mapping maps as an entity: left out ($root/projects/unmapped/src/Entity/Audited.php:11)" <<<"$output")
[ "$count" -eq 1 ] || fail "unmapped: the superclass's association is told $count times: $output"
expect_words unmapped "Order Shelf Note Page label" "customer_id room_id author_id shelf_book Book Memo"

# A mapping file's to-one association or embedded object without its class takes the class its
# property is declared with; an untyped one stays unbound, told as such, and so does one typed by an
# intersection (Customer&Receipt), which names no class.
run typedTargets "$fixtures/typedTargets"
[ "$status" -eq 0 ] || fail "typedTargets: status $status: $output"
told_once typedTargets \
    "Warning: Association [App\Entity\Order::untyped] targets [], which no Doctrine2 mapping maps as an entity: left out ($root/projects/typedTargets/config/doctrine/App.Entity.Order.orm.xml:12)" \
    "Warning: Association [App\Entity\Order::both] targets [], which no Doctrine2 mapping maps as an entity: left out ($root/projects/typedTargets/config/doctrine/App.Entity.Order.orm.xml:13)"
[ "$(grep -c '^Warning: ' <<<"$output")" -eq 2 ] || fail "typedTargets: other warnings: $output"
expect_words typedTargets "Order Customer Receipt Address street buyer_id receipt_ref" "untyped_id"

# An attribute-mapped to-one without target on a property typed by an intersection, a DNF type or a
# union names no class, as an untyped one (Doctrine refuses each: "misses the 'targetEntity'
# attribute"), where the type's text was taken for a class.
run compoundTypes "$fixtures/compoundTypes"
[ "$status" -eq 0 ] || fail "compoundTypes: status $status: $output"
for member in Post.php:14:both Note.php:14:dnf Card.php:14:either; do
    IFS=: read -r file line property <<<"$member"
    told_once compoundTypes \
        "Warning: Association [App\Entity\\${file%.php}::$property] targets [], which no Doctrine2 mapping maps as an entity: left out ($root/projects/compoundTypes/src/Entity/$file:$line)"
done
grep -qF "imported: 5 entities, 0 associations, 0 many-to-many relations," <<<"$output" ||
    fail "compoundTypes: no summary: $output"

# A mapping file's elements past line 65,535 are named at their own lines, not at libxml2's 65,535.
big_lines="$root/bigLines"
mkdir -p "$big_lines/config/doctrine"
{
    printf '<?xml version="1.0" encoding="UTF-8"?>\n'
    printf '<doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">\n'
    printf '    <entity name="App\\Entity\\Log" table="logs">\n'
    printf '        <id name="id" type="integer"><generator/></id>\n'
    head -c 70001 /dev/zero | tr '\0' '\n'
    printf '        <indexes>\n'
    printf '            <index name="idx_lost" columns="lost_at"/>\n'
    printf '        </indexes>\n'
    printf '        <many-to-one field="author" target-entity="App\\Entity\\Author"/>\n'
    printf '        <field name="message" type="string"/>\n'
    printf '    </entity>\n'
    printf '</doctrine-mapping>\n'
} >"$big_lines/config/doctrine/App.Entity.Log.orm.xml"
run bigLines "$big_lines"
[ "$status" -eq 0 ] || fail "bigLines: status $status: $output"
told_once bigLines \
    "Warning: The index [idx_lost] of [App\Entity\Log] names the column [lost_at], which the class does not draw: left out of the index ($root/projects/bigLines/config/doctrine/App.Entity.Log.orm.xml:70007)" \
    "Warning: Association [App\Entity\Log::author] targets [App\Entity\Author], which no Doctrine2 mapping maps as an entity: left out ($root/projects/bigLines/config/doctrine/App.Entity.Log.orm.xml:70009)"
[ "$(grep -c '^Warning: ' <<<"$output")" -eq 2 ] || fail "bigLines: other warnings: $output"

# A configuration file that is no YAML is left out with a warning, and the import goes on.
broken_config="$root/brokenConfig"
cp -r "$fixtures/typedTargets" "$broken_config"
mkdir -p "$broken_config/config/packages"
printf 'doctrine:\n  orm: [unclosed\n' >"$broken_config/config/packages/doctrine.yaml"
run brokenConfig "$broken_config"
[ "$status" -eq 0 ] || fail "brokenConfig: status $status: $output"
grep -qF "Warning: The configuration file can't be read as YAML: yaml-cpp: error at line 3" <<<"$output" && ! grep -qF "[uri:" <<<"$output" ||
    fail "brokenConfig: the configuration file is not told: $output"
grep -qF ": left out ($root/projects/brokenConfig/config/packages/doctrine.yaml:3)" <<<"$output" ||
    fail "brokenConfig: the warning does not name the line: $output"
grep -q '^Error: ' <<<"$output" && fail "brokenConfig: an error line: $output"
# So is a container XML configuration that is not well-formed.
rm "$broken_config/config/packages/doctrine.yaml"
printf '<container><unclosed>\n' >"$broken_config/config/packages/doctrine.xml"
run brokenConfig "$broken_config"
[ "$status" -eq 0 ] || fail "brokenConfig xml: status $status: $output"
grep -qF "Warning: The configuration file can't be read: " <<<"$output" ||
    fail "brokenConfig xml: the configuration file is not told: $output"
grep -qF "config/packages/doctrine.xml" <<<"$(grep '^Warning: ' <<<"$output")" ||
    fail "brokenConfig xml: the warning does not name the file: $output"
grep -q '^Error: ' <<<"$output" && fail "brokenConfig xml: an error line: $output"

# The line a warning names is the member's own: the line breaks of heredocs, strings, multi-line
# parameter lists, array initialisers, attributes and doc blocks before it are counted once.
run lines "$fixtures/lines"
[ "$status" -eq 0 ] || fail "lines: status $status: $output"
file="$root/projects/lines/src/Entity/Lines.php"
for told in "First::owner:30" "First::partner:50" "Second::back:52" "Third::later:65"; do
    grep -qF -- "Association [App\Entity\\${told%:*}] targets [App\Entity\Missing], which no Doctrine2 mapping maps as an entity: left out ($file:${told##*:})" <<<"$output" ||
        fail "lines: [$told] not told: $output"
done

# A mapping Doctrine's own validation refuses is left out with a warning naming the file and line,
# and the rest imports: no member of a refused mapped superclass reaches the entity extending it,
# and an association to a refused class is left out as one to an unmapped class.
run refusedAmongOthers "$fixtures/refusedAmongOthers"
[ "$status" -eq 0 ] || fail "refusedAmongOthers: status $status: $output"
config="$root/projects/refusedAmongOthers/config/doctrine"
for told in "Warning: The Doctrine2 mapping of [App\Entity\Account] has a field without a name ($config/App.Entity.Account.orm.xml:6): the class is left out" \
    "Warning: The Doctrine2 mapping of [App\Entity\Stamped] has a field without a name ($config/App.Entity.Stamped.orm.xml:5): the class is left out" \
    "Warning: The Doctrine2 mapping of [\stdClass] names a class that PHP reserves ($config/Boolean.dcm.xml:3): the class is left out" \
    "Warning: Association [App\Entity\Invoice::account] targets [App\Entity\Account], which no Doctrine2 mapping maps as an entity: left out ($config/App.Entity.Invoice.orm.xml:6)" \
    "Warning: The Doctrine2 mapping of [App\Entity\Ledger] has an association without a name ($config/App.Entity.Ledger.orm.xml:5): the class is left out" \
    "Warning: The Doctrine2 mapping of [App\Entity\Ledger] has an embedded object without a name ($config/App.Entity.Ledger.orm.xml:6): the class is left out"; do
    grep -qF -- "$told" <<<"$output" || fail "refusedAmongOthers: [$told] not told: $output"
done
grep -qF "Error: " <<<"$output" && fail "refusedAmongOthers: an error line: $output"
expect_words refusedAmongOthers "Invoice number Receipt total" "Account email stdClass stampedAt stamped_by account_id Ledger"

# A project whose every mapping Doctrine's own validation refuses ends the import, naming the file
# and, where the form keeps it, the line.
run emptyFieldName "$fixtures/failures/emptyFieldName"
expect_error emptyFieldName "The Doctrine2 mapping of [App\Entity\Account] has a field without a name ($root/projects/emptyFieldName/config/doctrine/App.Entity.Account.orm.xml:6)"
# An inverse side is drawn through the owning side its mappedBy names (the target's or its parent
# entity's): one that no owning side names, or whose owning side names another property in its
# inversedBy, is told once (an owning side of the target that names the property but is called
# otherwise pairs with nothing); so is a mappedBy in the wrong case, drawn through the owning side
# that names the property. An owning side whose inversedBy names no association of its target (nor
# of the target's parent entity, nor one left out for an unsure target, in the target, a trait it
# uses or a mapped superclass above it) is told once. An inverse side left out for a target that two
# entities could stand for counts as nothing left out: its owning sides are drawn. The mapped
# superclass Member's many-to-many sides, which Admin and Guest inherit, write one join table each,
# named after Member (member_team), as Doctrine 3 names them.
run inverseSides "$fixtures/inverseSides"
[ "$status" -eq 0 ] || fail "inverseSides: status $status: $output"
told_once inverseSides \
    "Warning: Association [App\Entity\User::contracts] is mapped by [App\Entity\Contract::user], whose inversedBy names [contract]: the association is drawn under that name ($root/projects/inverseSides/src/Entity/User.php:15)" \
    "Warning: Association [App\Entity\User::phones] is mapped by [App\Entity\Phone::id], which is no owning association of [App\Entity\Phone]: it is not drawn ($root/projects/inverseSides/src/Entity/User.php:19)" \
    "Warning: Association [App\Entity\Tag::users] is mapped by [App\Entity\User::Tags], which is no association of [App\Entity\User] (Doctrine reads the name in its letter case): the association is drawn through [App\Entity\User::tags], whose inversedBy names it ($root/projects/inverseSides/src/Entity/Tag.php:15)" \
    "Warning: Association [App\Entity\Phone::profile] names [App\Entity\Profile::phones] in its inversedBy, which is no association of [App\Entity\Profile]: its side of [App\Entity\Profile] is drawn under that name ($root/projects/inverseSides/src/Entity/Phone.php:18)" \
    "Warning: Association [App\Entity\Team::members] targets [App\Entity\Member], which more than one Doctrine2 mapping could stand for ([App\Entity\Admin], [App\Entity\Guest]): left out ($root/projects/inverseSides/src/Entity/Team.php:15)" \
    "Warning: Association [App\Entity\HasKeepers::keepers] targets [App\Entity\Member], which more than one Doctrine2 mapping could stand for ([App\Entity\Admin], [App\Entity\Guest]): left out ($root/projects/inverseSides/src/Entity/HasKeepers.php:11)" \
    "Warning: Association [App\Entity\BaseClub::members] targets [App\Entity\Member], which more than one Doctrine2 mapping could stand for ([App\Entity\Admin], [App\Entity\Guest]): left out ($root/projects/inverseSides/src/Entity/BaseClub.php:15)"
grep -qxF "Doctrine2 project [$root/projects/inverseSides] imported: 16 entities, 5 associations, 7 many-to-many relations, 1 inheritance, 0 embedded objects; left out: 0 entities, 0 associations, 0 many-to-many relations, 0 inheritances, 0 embedded objects; 7 warnings" <<<"$output" ||
    fail "inverseSides: no summary: $output"
grep -E '^Warning: Association \[App\\Entity\\(User::(reports|profile|tags|reviewed)|Document::(author|reviewers)|Contract::user|Member::(teams|zoos|clubs))\]' <<<"$output" && fail "inverseSides: a side drawn as mapped is told: $output"
grep -E "User::(reports|profile)" <<<"$output" && fail "inverseSides: a side drawn as mapped is named in a warning: $output"
# The join columns a #[JoinTable] holds ("new" expressions, in a list or alone) are its columns, before
# the property's own #[JoinColumn], as Doctrine 3's attribute driver reads them.
run joinTableNested "$fixtures/joinTableNested"
[ "$status" -eq 0 ] || fail "joinTableNested: status $status: $output"
expect_words joinTableNested "book_writers book_editors" "book_id author_id"
for drawn in "book_ref : integer" "writer_ref : integer" "edition_ref : integer" "edited_book : integer" "editor : integer"; do
    grep -qF -- "$drawn" <<<"$text" || fail "joinTableNested: [$drawn] is not drawn: $text"
done
run reservedClassXml "$fixtures/failures/reservedClassXml"
expect_error reservedClassXml "The Doctrine2 mapping of [\stdClass] names a class that PHP reserves ($root/projects/reservedClassXml/config/Boolean.dcm.xml:4)"
run reservedClassPhp "$fixtures/failures/reservedClassPhp"
expect_error reservedClassPhp "The Doctrine2 mapping of [ArrayObject] names a class that PHP reserves ($root/projects/reservedClassPhp/src/Plain.php:10)"
# A mapped superclass alone is nothing to import: the refusal beside it ends the import.
run refusedBesideSuperclass "$fixtures/failures/refusedBesideSuperclass"
expect_error refusedBesideSuperclass "The Doctrine2 mapping of [App\Entity\Account] has a field without a name ($root/projects/refusedBesideSuperclass/config/App.Entity.Account.orm.xml:6)"
run reservedClassYaml "$fixtures/failures/reservedClassYaml"
expect_error reservedClassYaml "The Doctrine2 mapping of [App\List] names a class that PHP reserves ($root/projects/reservedClassYaml/config/App.List.dcm.yml)"

# A default of signs before what can't be read is left out, told once: in an attribute a constant no
# class declares, a string that is no number, an unknown global constant; in a doc block a sign before
# anything but digits, which Doctrine's annotation lexer refuses; in static PHP a string that is no number.
run signedDefaultsUnread "$fixtures/signedDefaultsUnread"
[ "$status" -eq 0 ] || fail "signedDefaultsUnread: status $status: $output"
source="$root/projects/signedDefaultsUnread/src"
told_once signedDefaultsUnread \
    "Warning: The default [-Missing::X] of field [App\Entity\Dial::missing] is a value the import does not read: the field is drawn without a default ($source/Dial.php:15)" \
    "Warning: The default [- \"abc\"] of field [App\Entity\Dial::word] is a value the import does not read: the field is drawn without a default ($source/Dial.php:18)" \
    "Warning: The default [-OTHER_CONSTANT] of field [App\Entity\Dial::other] is a value the import does not read: the field is drawn without a default ($source/Dial.php:21)" \
    "Warning: The default [-self::NONE] of field [App\Entity\Dial::none] is a value the import does not read: the field is drawn without a default ($source/Dial.php:24)"
for field in intMax string parenthesised constant; do
    told_once signedDefaultsUnread "Warning: The Doctrine2 mapping of [App\Entity\Knob::$field] gives [default] an expression, which Doctrine's annotation reader does not read: the argument is left out ($source/Knob.php:$(grep -n "private \$$field;" "$fixtures/signedDefaultsUnread/src/Knob.php" | cut -d: -f1))"
done
told_once signedDefaultsUnread \
    "Warning: The static PHP mapping of [App\Entity\Lever] gives field [word] the default [-\"abc\"], which is not read: the field is drawn without a default ($source/Lever.php:16)"
[ "$(grep -c '^Warning' <<<"$output")" -eq 9 ] || fail "signedDefaultsUnread: other warnings: $output"

# A default written as an expression whose value the import can't know exactly is left out, told
# once: a float or string operand, an operator it does not evaluate, a value past 2^53 or PHP_INT_MAX,
# a global or missing constant, a float or string constant; in static PHP the same.
run expressionDefaultsUnread "$fixtures/expressionDefaultsUnread"
[ "$status" -eq 0 ] || fail "expressionDefaultsUnread: status $status: $output"
source="$root/projects/expressionDefaultsUnread/src"
while read -r field default; do
    told_once expressionDefaultsUnread "Warning: The default [$default] of field [App\Entity\Gauge::$field] is a value the import does not read: the field is drawn without a default ($source/Gauge.php:$(grep -n "private [a-z]* \$$field;" "$fixtures/expressionDefaultsUnread/src/Gauge.php" | cut -d: -f1))"
done <<'EOF2'
floatProduct 1.5 * 2
joined 'a' . 'b'
power 2 ** 3
pastIntMax PHP_INT_MAX + 1
pastDouble 9007199254740992 + 1
globalConstant M_PI
missing self::NONE
floatConstant self::F * 3
stringConstant self::S
quotient 7 / 2
EOF2
while read -r field default; do
    told_once expressionDefaultsUnread "Warning: The static PHP mapping of [App\Entity\Crank] gives field [$field] the default [$default], which is not read: the field is drawn without a default ($source/Crank.php:$(grep -n "'$field'" "$fixtures/expressionDefaultsUnread/src/Crank.php" | cut -d: -f1))"
done <<'EOF2'
floatSum 1.5 + 1
pastDouble 4503599627370496 * 2
constantSum self::X + 1
EOF2
[ "$(grep -c '^Warning' <<<"$output")" -eq 13 ] || fail "expressionDefaultsUnread: other warnings: $output"

# 10,000 indexes in one doc block, by column and by field: the import takes time in proportion (each
# index's entries are looked up by name, not among all the class's members), well under 10 s of CPU.
many="$root/generated/manyIndexes"
mkdir -p "$many/src"
awk 'BEGIN {
    print "<?php\nnamespace App\\Entity;\nuse Doctrine\\ORM\\Mapping as ORM;\n/**\n * @ORM\\Entity\n * @ORM\\Table(name=\"big\", indexes={"
    for (i = 1; i <= 10000; ++i)
        printf " *   @ORM\\Index(name=\"big_%d\", %s={\"code\"})%s\n", i, i % 2 ? "columns" : "fields", i < 10000 ? "," : ""
    print " * })\n */\nclass Big\n{\n    /** @ORM\\Id @ORM\\Column(type=\"integer\") */\n    private $id;\n    /** @ORM\\Column(type=\"string\") */\n    private $code;\n}"
}' >"$many/src/Big.php"
TIMEFORMAT='%R %U %S'
{ time run manyIndexes "$many"; } 2>"$root/work/manyIndexes.time"
unset TIMEFORMAT
[ "$status" -eq 0 ] || fail "manyIndexes: status $status: $output"
expect_words manyIndexes "Big code" ""
read -r _ user system <"$root/work/manyIndexes.time"
awk -v u="$user" -v s="$system" 'BEGIN { exit !(u + s < 10) }' ||
    fail "manyIndexes: the import of 10,000 indexes took $user s user and $system s system CPU"

if [ "$failures" -ne 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "Doctrine2 import road passed"
