#!/usr/bin/env bash
# Project imports of inputs that are valid but unusual, or hostile, as a user runs them with a copy
# of the built tool and its shipped data file; every input is generated here but a Laravel model and
# migration copied from a fixture project:
#   - a Doctrine2 folder whose link loops sit before and after its mapping (each loop named once,
#     and counted in the closing summary's warnings, as a FIFO, a socket and folders that can't be
#     read among the sources are);
#   - Doctrine2 and Laravel sources and a Laravel schema dump that can't be read (dangling links),
#     each left out with a warning naming it, the rest drawn;
#   - a PHP source with a comment over 10 MB, and a Propel schema that uses an internal entity;
#   - a Propel schema whose external schemas are not all there, each missing one named;
#   - Doctrine2 column lengths written in parentheses, at any depth, read as their values, and one that names
#     a constant drawn without a size in one warning at its place;
#   - a Doctrine2 XML mapping and a Propel schema with one entity of 50 KB referenced many times,
#     which fail within a few seconds naming the file;
#   - a Doctrine2 XML mapping and a Propel schema that name an external entity (a file beside them),
#     and a Doctrine2 and a Doctrine 1 YAML mapping whose aliases expand exponentially: each ends
#     the import within 10 s naming the file and line, reads no external file and leaves the folder
#     as it was;
#   - CakePHP Table files of 1,000 and 4,000 classes and of a class name of 512 KB, and Doctrine 1
#     schemas of 2,000 and 8,000 models in files of 16 below a top-level actAs and of 500 and 2,000
#     files of one model, imported in linear time;
#   - a Laravel migration and model whose variables (the Blueprint's, one holding a relation) are
#     1 MiB long, and a Doctrine 1 relation of a name as long, read as with short ones;
#   - a Doctrine2 folder with links to its parent, to the root, back into it and to a folder beside
#     it: the first two are named and not entered, the loop named, the folder beside it read.
# Usage: importInputsRoad.sh VANTOR VANTOR_GFS
set -uo pipefail
vantor=$1
data=$2
. "$(dirname "$0")/../../tests/toolRun.sh"
projects="$root/projects"
# import NAME ORM: imports $projects/NAME into $root/work/NAME.pdf within 60 s; sets $status,
# $output, $elapsed (ms) and $text (the PDF's text, empty without a PDF).
import() {
    local started
    started=$(date +%s%N)
    output=$(cd "$root/work" && timeout 60 ${wrap:-} "$tool" -import-project "$projects/$1" -orm "$2" \
        -export-image "$root/work/$1.pdf" 2>&1)
    status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    text=""
    [ -f "$root/work/$1.pdf" ] && text=$(pdftotext -raw "$root/work/$1.pdf" - 2>&1)
}
imported() { # imported NAME WORD...: status 0 and every word in the diagram
    local name=$1 word
    shift
    [ "$status" -eq 0 ] || fail "$name: status $status: $output"
    for word in "$@"; do
        grep -qw -- "$word" <<<"$text" || fail "$name: [$word] is not in the diagram: $text"
    done
}
refused() { # refused NAME FILE: one error line naming the file and the entity expansion, fast
    [ "$status" -eq 1 ] || fail "$1: status $status"
    [ "$elapsed" -lt 5000 ] || fail "$1: took $elapsed ms"
    [ "$(grep -c '^Error: ' <<<"$output")" -eq 1 ] || fail "$1: not one error line: $output"
    grep -qF "Error: XmlManipulator error, entity expansion ($2): the entity references expand to more than" \
        <<<"$output" || fail "$1: the error does not name [$2]: $output"
    [ ! -e "$root/work/$1.pdf" ] || fail "$1 wrote its output"
}
book() { # book FOLDER CLASS: a Doctrine2 entity class with two fields
    mkdir -p "$1"
    cat >"$1/$2.php" <<PHP
<?php
namespace App\\Entity;

use Doctrine\\ORM\\Mapping as ORM;

/** @ORM\\Entity */
class $2
{
    /** @ORM\\Id @ORM\\Column(type="integer") */
    private \$id;

    /** @ORM\\Column(type="string", length=80) */
    private \$${2,,}Title;
}
PHP
}

# ---- link loops beside the mapping, met before and after it ----
loops="$projects/loops/src/Entity"
book "$loops" Book
book "$loops/more" Shelf
ln -s .. "$loops/0-up"
ln -s .. "$loops/zz-up"
ln -s aa-two "$loops/aa-one"
ln -s aa-one "$loops/aa-two"
ln -s self "$loops/more/self"
import loops doctrine2
imported loops Book bookTitle Shelf shelfTitle
# The listing's warnings are the user's, told as the import's are; none in the developer's form.
warnings=$(grep '^Warning: ' <<<"$output")
grep -q '#WARNING' <<<"$output" && fail "loops: a developer's warning: $output"
[ "$(grep -c 'is a loop of links' <<<"$warnings")" -eq 2 ] || fail "loops: link loops named [$warnings]"
grep -qxF "Warning: The link [$loops/more/self] is a loop of links (Too many levels of symbolic links); it is left out" \
    <<<"$warnings" || fail "loops: self link unnamed: $warnings"
[ "$(grep -c '^Warning: The link \[.*\] leads back to the folder \[.*\], which is being listed; it is not listed again$' \
    <<<"$warnings")" -eq 2 ] || fail "loops: folder loops named [$warnings]"
# The listing's warnings count in the closing summary, and so do a FIFO and a socket among the sources.
grep -q "; 4 warnings\$" <<<"$output" || fail "loops: the summary does not count the 4 listing warnings: $output"
mkfifo "$loops/more/pipe.php"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$loops/socket.php" ||
    fail "loops: no socket"
import loops doctrine2
imported loops Book Shelf
grep -q "; 6 warnings\$" <<<"$output" || fail "loops: the summary does not count the FIFO and the socket: $output"
for expected in "[$loops/more/pipe.php] is a FIFO" "[$loops/socket.php] is a socket"; do
    grep -qxF "Warning: $expected, which is no source file; it is left out" <<<"$output" ||
        fail "loops: no [$expected] line: $output"
done
rm "$loops/more/pipe.php" "$loops/socket.php"
# A folder that can't be listed, and one whose entries can't be looked at, are told and counted;
# a root run reads them without the capabilities that pass over permission bits, or not at all.
wrap=
[ "$(id -u)" -eq 0 ] && wrap="setpriv --bounding-set -dac_override,-dac_read_search"
if [ -n "$wrap" ] && ! command -v setpriv >/dev/null; then
    echo "loops: the permission bits can't be made to apply to this root run; unreadable folders not checked"
else
    book "$loops/locked" Locked
    book "$loops/blind" Blind
    chmod 0 "$loops/locked"
    chmod 0444 "$loops/blind"
    import loops doctrine2
    wrap=
    chmod 0700 "$loops/locked" "$loops/blind"
    imported loops Book Shelf
    grep -qw Locked <<<"$text" && fail "loops: the locked folder was read: $text"
    grep -qxF "Warning: The folder [$loops/locked] can't be listed (Permission denied); what it holds is left out" \
        <<<"$output" || fail "loops: the locked folder is not told: $output"
    grep -qxF "Warning: [$loops/blind/Blind.php] can't be read (Permission denied); it and the rest of its folder are left out" \
        <<<"$output" || fail "loops: the blind folder is not told: $output"
    grep -q "; 6 warnings\$" <<<"$output" || fail "loops: the summary does not count the folders: $output"
    rm -r "$loops/locked" "$loops/blind"
fi

# ---- sources that can't be read (dangling links named like them) are left out, each named ----
book "$projects/dangling-doctrine2/src/Entity" Book
ln -s Gone.php "$projects/dangling-doctrine2/src/Entity/Shelf.php"
import dangling-doctrine2 doctrine2
imported dangling-doctrine2 Book bookTitle
grep -q "^Warning: .*$projects/dangling-doctrine2/src/Entity/Shelf.php" <<<"$output" ||
    fail "dangling-doctrine2: the source is not named: $output"
grep -q '^Error: ' <<<"$output" && fail "dangling-doctrine2: an error line: $output"
laravel="$projects/dangling-laravel"
# A readable model and migration from a fixture project, beside the dangling schema dump and model.
readable="$(dirname "$0")/fixtures/laravel/imports/broken-helper"
mkdir -p "$laravel/app/Models" "$laravel/database/migrations" "$laravel/database/schema"
cp "$readable/app/Models/Note.php" "$laravel/app/Models/" || fail "dangling-laravel: copy of the model"
cp "$readable"/database/migrations/*.php "$laravel/database/migrations/" || fail "dangling-laravel: copy of the migration"
ln -s gone.sql "$laravel/database/schema/mysql-schema.sql"
ln -s Gone.php "$laravel/app/Models/Comment.php"
import dangling-laravel laravel
imported dangling-laravel Note body
grep -qF "Warning: Laravel schema dump [$laravel/database/schema/mysql-schema.sql] can't be read: it is left out" <<<"$output" ||
    fail "dangling-laravel: the schema dump is not named: $output"
grep -q "^Warning: .*$laravel/app/Models/Comment.php" <<<"$output" || fail "dangling-laravel: the model is not named: $output"
grep -q '^Error: ' <<<"$output" && fail "dangling-laravel: an error line: $output"

# ---- a comment over 10 MB in a mapped class ----
book "$projects/comment/src" Book
python3 - "$projects/comment/src/Book.php" <<'PYTHON' || fail "comment source"
import sys
path = sys.argv[1]
text = open(path).read()
comment = "/* " + "lorem ipsum dolor sit amet " * 400000 + "*/\n"
open(path, "w").write(text.replace("/** @ORM\\Entity */", comment + "/** @ORM\\Entity */", 1))
PYTHON
import comment doctrine2
imported comment Book bookTitle

# ---- a value in parentheses, in a doc-block annotation and in a PHP 8 attribute: read as the value ----
mkdir -p "$projects/parenthesised/src/Entity"
cat >"$projects/parenthesised/src/Entity/Book.php" <<'PHP'
<?php
namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

/** @ORM\Entity */
class Book
{
    /** @ORM\Id @ORM\Column(type="integer") */
    private $id;
    /** @ORM\Column(type="string", length=(20)) */
    private $code;
    /** @ORM\Column(type="string", length=((21))) */
    private $isbn;
    /** @ORM\Column(type="string", length=((7, 8))) */
    private $pair;
    /** @ORM\Column(type="string", length=Book::LENGTH) */
    private $label;
    /** @ORM\Column(type="string", length=Book::MISSING) */
    private $note;
    const LENGTH = 12;
}
PHP
cat >"$projects/parenthesised/src/Entity/Shelf.php" <<'PHP'
<?php
namespace App\Entity;

use Doctrine\ORM\Mapping as ORM;

#[ORM\Entity]
class Shelf
{
    #[ORM\Id, ORM\Column(type: "integer")]
    private $id;
    #[ORM\Column(type: "string", length: (30))]
    private $label;
    #[ORM\Column(type: "string", length: (((31))))]
    private $mark;
}
PHP
import parenthesised doctrine2
imported parenthesised Book "string(20)" "string(21)" "string(12)" Shelf "string(30)" "string(31)"
# A group of two values is no length.
grep -q "string(7\|string(8" <<<"$text" && fail "parenthesised: a group of two values read as a length: $text"
# A length naming a constant the class declares is its value; one naming a constant no class
# declares is drawn without a size, in one warning at its place.
expect "parenthesised: the constant's warning" "$(grep -c '^Warning: ' <<<"$output")" 1
grep -qxF "Warning: The length [Book::MISSING] of field [App\Entity\Book::note] is not a number: the field is drawn \
without a size ($projects/parenthesised/src/Entity/Book.php:20)" <<<"$output" || fail "parenthesised: no placed warning: $output"

# ---- a Propel schema that names its tables through an internal entity ----
mkdir -p "$projects/propel-entity/config"
cat >"$projects/propel-entity/config/schema.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE database [<!ENTITY prefix "shop_"><!ENTITY size "255">]>
<database name="bookstore" defaultIdMethod="native">
  <table name="&prefix;book" phpName="Book">
    <column name="id" type="integer" required="true" primaryKey="true" autoIncrement="true"/>
    <column name="title" type="varchar" size="&size;" required="true"/>
    <column name="author_id" type="integer"/>
    <foreign-key foreignTable="&prefix;author"><reference local="author_id" foreign="id"/></foreign-key>
  </table>
  <table name="&prefix;author" phpName="Author">
    <column name="id" type="integer" required="true" primaryKey="true" autoIncrement="true"/>
  </table>
</database>
XML
import propel-entity propel
imported propel-entity Book Author "VARCHAR(255)"

# ---- Propel external schemas: one beside the schema is there, two are not (one by an absolute
# path): each missing one is named with the schema and its line, the rest drawn ----
mkdir -p "$projects/propel-includes/config/more"
cat >"$projects/propel-includes/config/schema.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<database name="bookstore">
  <external-schema filename="more/author-schema.xml"/>
  <external-schema filename="gone/publisher-schema.xml"/>
  <external-schema filename="$projects/propel-includes/absent-schema.xml"/>
  <table name="book" phpName="Book">
    <column name="id" type="integer" required="true" primaryKey="true"/>
  </table>
</database>
XML
cat >"$projects/propel-includes/config/more/author-schema.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<database name="bookstore">
  <table name="author" phpName="Author"><column name="id" type="integer" primaryKey="true"/></table>
</database>
XML
import propel-includes propel
imported propel-includes Book Author
schema="$projects/propel-includes/config/schema.xml"
for expected in "[gone/publisher-schema.xml] is not there, so what it defines is not imported ($schema:4)" \
    "[$projects/propel-includes/absent-schema.xml] is not there, so what it defines is not imported ($schema:5)"; do
    grep -qxF "Warning: The external schema $expected" <<<"$output" || fail "propel-includes: no [$expected]: $output"
done
[ "$(grep -c '^Warning: ' <<<"$output")" -eq 2 ] || fail "propel-includes: not two warnings: $output"

# ---- one entity of 50 KB referenced many times ----
mkdir -p "$projects/mapping-entities/config/doctrine" "$projects/propel-entities/config"
python3 - "$projects/mapping-entities/config/doctrine/Book.orm.xml" "$projects/propel-entities/config/schema.xml" \
    <<'PYTHON' || fail "entity documents"
import sys
mapping, schema = sys.argv[1], sys.argv[2]
doctype = '<!DOCTYPE {} [<!ENTITY big "' + "x" * 50000 + '">]>\n'
fields = "".join(f'    <field name="f{i}" type="string" length="&big;"/>\n' for i in range(2500))
open(mapping, "w").write('<?xml version="1.0" encoding="UTF-8"?>\n' + doctype.format("doctrine-mapping") +
                         '<doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">\n'
                         '  <entity name="App\\Entity\\Book" table="book">\n    <id name="id" type="integer"/>\n'
                         + fields + "  </entity>\n</doctrine-mapping>\n")
columns = "".join(f'    <column name="c{i}" type="varchar" description="&big;"/>\n' for i in range(2500))
open(schema, "w").write('<?xml version="1.0" encoding="UTF-8"?>\n' + doctype.format("database") +
                        '<database name="bookstore">\n  <table name="book">\n' + columns + "  </table>\n</database>\n")
PYTHON
import mapping-entities doctrine2
refused mapping-entities "$projects/mapping-entities/config/doctrine/Book.orm.xml"
import propel-entities propel
refused propel-entities "$projects/propel-entities/config/schema.xml"

# ---- external entities and alias bombs ----
secret="secret-$$-$RANDOM"
hostile() { # hostile NAME ORM MESSAGE: one error line naming MESSAGE, fast, the folder unchanged
    local before
    before=$(cd "$projects/$1" && find . -type f -exec md5sum {} + | sort)
    import "$1" "$2"
    [ "$status" -eq 1 ] || fail "$1: status $status: $output"
    [ "$elapsed" -lt 10000 ] || fail "$1: took $elapsed ms"
    [ "$(grep -c '^Error: ' <<<"$output")" -eq 1 ] || fail "$1: not one error line: $output"
    grep -qF -- "$3" <<<"$output" || fail "$1: no [$3]: $output"
    grep -qF "$secret" <<<"$output" && fail "$1: the external file was read: $output"
    [ ! -e "$root/work/$1.pdf" ] || fail "$1 wrote its output"
    [ "$before" = "$(cd "$projects/$1" && find . -type f -exec md5sum {} + | sort)" ] ||
        fail "$1: the import changed the scanned folder"
}
mkdir -p "$projects/mapping-external/config/doctrine" "$projects/propel-external/config"
for folder in mapping-external/config/doctrine propel-external/config; do
    echo "$secret" >"$projects/$folder/secret.txt"
done
cat >"$projects/mapping-external/config/doctrine/App.Entity.Book.orm.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE doctrine-mapping [<!ENTITY secret SYSTEM "secret.txt">]>
<doctrine-mapping xmlns="http://doctrine-project.org/schemas/orm/doctrine-mapping">
  <entity name="App\Entity\Book" table="book">
    <id name="id" type="integer"/>
    <field name="title" type="string" column="&secret;"/>
  </entity>
</doctrine-mapping>
XML
cat >"$projects/propel-external/config/schema.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE database [<!ENTITY secret SYSTEM "file://$projects/propel-external/config/secret.txt">]>
<database name="bookstore">
  <table name="book" phpName="Book">
    <column name="id" type="integer" primaryKey="true"/>
    <column name="title" type="varchar" description="&secret;"/>
  </table>
</database>
XML
hostile mapping-external doctrine2 \
    "($projects/mapping-external/config/doctrine/App.Entity.Book.orm.xml:6): Attribute references external entity 'secret'"
hostile propel-external propel "($projects/propel-external/config/schema.xml:6): Attribute references external entity 'secret'"
mkdir -p "$projects/yaml-bomb/config/doctrine" "$projects/doctrine1-bomb/config/doctrine"
python3 - "$projects/yaml-bomb/config/doctrine/App.Entity.Book.orm.yml" "$projects/doctrine1-bomb/config/doctrine/schema.yml" \
    <<'PYTHON' || fail "alias bombs"
import sys
lines = ['a0: &a0 ["x", "x", "x", "x", "x", "x", "x", "x", "x", "x"]']
lines += [f"a{i}: &a{i} [" + ", ".join([f"*a{i - 1}"] * 10) + "]" for i in range(1, 12)]
bomb = "\n".join(lines) + "\n"
open(sys.argv[1], "w").write(bomb + "App\\Entity\\Book:\n  type: entity\n  table: book\n  id:\n    id:\n      type: integer\n"
                             "  fields:\n    title:\n      type: string\n      length: *a11\n")
open(sys.argv[2], "w").write(bomb + "Book:\n  columns:\n    title: string(255)\n    tags: *a11\n")
PYTHON
hostile yaml-bomb doctrine2 "YAML aliases expand to too many nodes [uri: $projects/yaml-bomb/config/doctrine/App.Entity.Book.orm.yml, line 6]"
hostile doctrine1-bomb doctrine "YAML aliases expand to too many nodes [uri: $projects/doctrine1-bomb/config/doctrine/schema.yml, line 6]"

# One CakePHP Table file of many classes, and one of a class name of 512 KB, import in time linear
# in their size: four times the classes take at most six times as long (the classes were read with
# one XPath query each, and each warning's line looked up from the file's start: 16 times).
cake_classes() { # cake_classes NAME COUNT
    mkdir -p "$projects/$1/src/Model/Table"
    python3 - "$projects/$1/src/Model/Table/ManyTable.php" "$2" <<'PYTHON'
import sys
with open(sys.argv[1], "w") as f:
    f.write("<?php\nnamespace App\\Model\\Table;\nuse Cake\\ORM\\Table;\n")
    for i in range(1, int(sys.argv[2]) + 1):
        f.write(f"class T{i}Table extends Table {{ public function initialize(array $config): void {{ $this->setTable('t{i}'); }} }}\n")
PYTHON
}
cake_classes cake-1000 1000
import cake-1000 cakephp
imported cake-1000 T1000
small=$elapsed
cake_classes cake-4000 4000
import cake-4000 cakephp
imported cake-4000 T4000
grep -qF "CakePHP project [$projects/cake-4000] imported: 4000 entities," <<<"$output" || fail "cake-4000: no closing line: ${output: -500}"
[ "$elapsed" -le $((small * 6 + 2000)) ] || fail "cake-4000: $elapsed ms, against $small ms for a quarter of the classes"
# Doctrine 1 schemas of many models, 16 a file below a top-level actAs, every other model
# Timestampable of its own, import in time linear in their size: four times the models take at
# most seven times as long (each model with the behaviour sought its other definitions among all
# models, each without it its file's actAs among all the file's entries, then among every file's).
doctrine_models() { # doctrine_models NAME COUNT
    mkdir -p "$projects/$1/config/doctrine"
    python3 - "$projects/$1/config/doctrine" "$2" <<'PYTHON'
import sys
for i in range(1, int(sys.argv[2]) + 1):
    with open(f"{sys.argv[1]}/m{(i - 1) // 16:04d}.yml", "a") as f:
        if i % 16 == 1:
            f.write("actAs: [Timestampable]\n")
        acts = "  actAs: [Timestampable]\n" if i % 2 else ""
        f.write(f"Model{i}:\n{acts}  columns:\n    name: string(20)\n    ref_id: integer\n")
PYTHON
}
for count in 2000 8000; do
    doctrine_models doctrine-$count $count
    import doctrine-$count doctrine
    imported doctrine-$count
    grep -qF "Doctrine project [$projects/doctrine-$count] imported: $count entities," <<<"$output" ||
        fail "doctrine-$count: no closing line: ${output: -500}"
    [ "$count" -eq 8000 ] || small=$elapsed
done
[ "$elapsed" -le $((small * 7 + 1000)) ] || fail "doctrine-8000: $elapsed ms, against $small ms for a quarter of the models"
# Doctrine 1 schemas of 500 and 2,000 files of one model each import in time linear in their
# files: four times the files take at most seven times as long (each file's models were sought among
# all models and its module name by a recursion over the names, which 1,500 files ended as infinite).
doctrine_files() { # doctrine_files NAME COUNT
    mkdir -p "$projects/$1/config/doctrine"
    python3 - "$projects/$1/config/doctrine" "$2" <<'PYTHON'
import sys
for i in range(1, int(sys.argv[2]) + 1):
    open(f"{sys.argv[1]}/m{i:04d}.yml", "w").write(f"Model{i}:\n  columns:\n    name: string(20)\n")
PYTHON
}
for count in 500 2000; do
    doctrine_files doctrine-files-$count $count
    import doctrine-files-$count doctrine
    imported doctrine-files-$count Model$count
    grep -qF "Doctrine project [$projects/doctrine-files-$count] imported: $count entities," <<<"$output" ||
        fail "doctrine-files-$count: no closing line: ${output: -500}"
    [ "$count" -eq 2000 ] || small=$elapsed
done
[ "$elapsed" -le $((small * 7 + 1000)) ] || fail "doctrine-files-2000: $elapsed ms, against $small ms for a quarter of the files"
mkdir -p "$projects/cake-name/src/Model/Table"
python3 - "$projects/cake-name/src/Model/Table/LongTable.php" <<'PYTHON'
import sys
open(sys.argv[1], "w").write("<?php\nnamespace App\\Model\\Table;\nuse Cake\\ORM\\Table;\nclass N" + "x" * 524288 +
                             "Table extends Table { public function initialize(array $config): void { $this->setTable('n'); } }\n")
PYTHON
import cake-name cakephp
[ "$status" -eq 0 ] || fail "cake-name: status $status: ${output: -500}"
[ "$elapsed" -le 10000 ] || fail "cake-name: $elapsed ms for a class name of 512 KB"

# ---- names of 1 MiB: a Laravel Blueprint closure's parameter and a variable that holds the relation
# a model's method returns, a Doctrine 1 relation; a pattern holding one is too large for the
# script engine ----
mkdir -p "$projects/laravel-names/app/Models" "$projects/laravel-names/database/migrations"
python3 - "$projects/laravel-names" <<'PYTHON' || fail "laravel-names sources"
import sys
root, name = sys.argv[1], "blueprint" * (1048576 // 9 + 1)
head = "<?php\nnamespace App\\Models;\nuse Illuminate\\Database\\Eloquent\\Model;\n"
open(root + "/app/Models/User.php", "w").write(head + "class User extends Model {}\n")
open(root + "/app/Models/Item.php", "w").write(
    head + "class Item extends Model\n{\n    public function user()\n    {\n        $%s = $this->belongsTo(User::class);\n"
    "        return $%s;\n    }\n}\n" % (name, name))
open(root + "/database/migrations/2020_01_01_000000_create_tables.php", "w").write(
    "<?php\nuse Illuminate\\Database\\Migrations\\Migration;\nuse Illuminate\\Database\\Schema\\Blueprint;\n"
    "use Illuminate\\Support\\Facades\\Schema;\nreturn new class extends Migration {\n    public function up(): void\n    {\n"
    "        Schema::create('users', function (Blueprint $table) { $table->id(); });\n"
    "        Schema::create('items', function (Blueprint $%s) {\n            $%s->id();\n"
    "            $%s->foreignId('user_id')->constrained();\n            $%s->string('label');\n        });\n"
    "    }\n};\n" % (name, name, name, name))
PYTHON
import laravel-names laravel
imported laravel-names Item User label user_id
grep -qF "Laravel project [$projects/laravel-names] imported: 2 entities, 1 association," <<<"$output" ||
    fail "laravel-names: not both tables and the relation: ${output: -500}"
# A Doctrine 1 relation named by an explicit YAML key of 1 MiB (a plain key is at most 1,024
# characters), whose class is not in the project: left out with a warning at its mapping's line.
mkdir -p "$projects/doctrine1-names/config/doctrine"
python3 - "$projects/doctrine1-names/config/doctrine/schema.yml" <<'PYTHON' || fail "doctrine1-names schema"
import sys
open(sys.argv[1], "w").write("Item:\n  columns:\n    id:\n      type: integer\n      primary: true\n    label: string(20)\n"
                             "  relations:\n    ? %s\n    : {class: Gone, local: id}\n" % ("relation" * (1048576 // 8 + 1)))
PYTHON
import doctrine1-names doctrine
imported doctrine1-names Item label
grep -q "^Warning: Relation \[relationrelation.*\] of model \[Item\] refers to class \[Gone\], .*(.*/doctrine1-names/config/doctrine/schema.yml:7)\$" \
    <<<"$output" || fail "doctrine1-names: no warning at the relations' line: ${output: -500}"

# ---- links to the project's parent, to the root, back into it, and to a folder beside it ----
# The parent holds the other projects of this road, whose mappings fail: the scan does not enter a
# folder that holds the project, follows the link to the folder beside it and names each link.
up="$projects/links-up"
book "$up/src/Entity" Book
book "$projects/links-shelf/Entity" Shelf
ln -s .. "$up/up"
ln -s / "$up/src/root"
ln -s ../.. "$up/src/Entity/loop"
ln -s ../links-shelf "$up/shelf"
import links-up doctrine2
imported links-up Book bookTitle Shelf shelfTitle
[ "$elapsed" -lt 20000 ] || fail "links-up: took $elapsed ms"
warnings=$(grep '^Warning: The link ' <<<"$output")
real=$(realpath "$projects") # where the links lead is told by its canonical path
for expected in "[$up/up] leads to the folder [$real], which holds the listed folder; it is not listed" \
    "[$up/src/root] leads to the folder [/], which holds the listed folder; it is not listed" \
    "[$up/src/Entity/loop] leads back to the folder [$real/links-up], which is being listed; it is not listed again" \
    "[$up/shelf] leads to the folder [$real/links-shelf], outside the listed folder; what it holds is listed too"; do
    grep -qxF "Warning: The link $expected" <<<"$warnings" || fail "links-up: no [$expected] in [$warnings]"
done
[ "$(wc -l <<<"$warnings")" -eq 4 ] || fail "links-up: not four link warnings: $warnings"
grep -q '#WARNING' <<<"$output" && fail "links-up: a developer's warning: $output"

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "import inputs road: passed"
