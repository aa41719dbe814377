#!/usr/bin/env python3
"""The Doctrine2 import against Doctrine itself: Doctrine ORM's own driver (php-cli over Debian's
php-doctrine-orm, doctrine2Oracle.php) reads the fixture's mapping, and the tool imports the same
fixture and draws it as PDF. Doctrine's drivers read every form (doc-block annotations, attributes, XML,
YAML, static loadMetadata methods and the PHP driver's mapping files) as the same model. Every entity Doctrine maps (embeddables and join tables included) must be
drawn with every field, type and size Doctrine reports, each owning to-one association's join columns
with the type of the column they reference, and each hierarchy root its discriminator column. Where
the two disagree, both sides of the entity are printed.

With SAVER (the session-services test program, whose DatabaseImportSave test imports the folder its
environment names and saves the session's project), each form is also imported in a session and
saved: the saved document, read into the shape of Doctrine's metadata dump (doctrine2Saved.py),
equals Doctrine's metadata, and the tables it stands for equal the schema Doctrine's schema tool
makes of that metadata; the six saved documents agree with each other. A fixture whose join columns
refer to columns their targets lack, which Doctrine's schema tool refuses, is checked against the
columns the import adds instead; fields of DBAL's enum type, which Doctrine 2.14 does not know, are
checked against the enum types Doctrine 3 gives them; join columns that name a field of the target for its
column are checked against Doctrine's schema, the key drawn on that field's column.

Usage: doctrine2OracleCheck.py VANTOR VANTOR_GFS FIXTURES [SAVER]
"""
import html
import json
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

import doctrine2Saved
from toolCopy import ToolFolder

HERE = Path(__file__).resolve().parent
FORMS = {"annotations": ["annotations/src/Entity"], "attributes": ["attributes/src/Entity"],
         "xml": ["xml/config/doctrine", "xml/src/Entity"], "yaml": ["yaml/config/doctrine", "yaml/src/Entity"],
         "staticphp": ["staticphp/src"], "php": ["php/config/php", "php/src/Entity"]}
# Further fixtures whose saved projects are compared with Doctrine: a single-table hierarchy with
# Doctrine's default discriminator map (a child with indexes of its own), its root's indexes naming
# fields only a child maps, a table name with an apostrophe, annotations written with
# empty parentheses (@ORM\JoinTable(), also in an association override), doc-block mappings beside
# attribute groups of other libraries (all annotated), a class mapped by both and a trait of an
# entity only attributes map (attributes), a mapped
# superclass's targets written without namespace inherited in two namespaces (annotated), and so
# traits' (annotated: used by an entity of another namespace and by the mapped superclass), number
# defaults past a double's range and past PHP_INT_MAX (static PHP), hexadecimal, octal and binary
# ones past 2^53 and past a double's range, of a thousand digits and more (attributes), float defaults whose written digits are a tie at the 14th, exactly a double or not
# (attributes and annotations), signed integer defaults (-0, +5; annotations, attributes, static PHP),
# number defaults written as constant expressions (parentheses, sums, products, constants; attributes,
# static PHP),
# binary float defaults about 2^1024, which PHP reads as the largest double or INF (attributes, static PHP),
# property types with comments among their words (attributes), join
# columns that name only the column they reference (attributes and annotations: the to-one and the
# join table defaults differ), a join table of a schema (annotations, attributes, XML, YAML), three
# join tables of one name in two schemas and the default one (attributes), and XML
# mapping files without PHP sources, whose hierarchy only the discriminator map tells (Doctrine reads
# the classes from a folder beside the fixture); the mapping forms of real projects (forms/: typed
# columns and their options, generated and derived keys, association options, tables and
# inheritance in attributes, typed columns in annotations too; a version field, embedded column
# prefixes, a unique join-table column and fields without type in annotations, XML and YAML).
# Targets that name interfaces and an abstract class are compared with Doctrine given its
# ResolveTargetEntityListener: the fixture's resolve_target_entities, and the one implementing
# entity for the others. The resource models a configuration names are compared with Doctrine once
# they are mapped as entities with the tables and resolved interfaces the fixture's oracle folder
# lists (written from its configuration by hand).
SAVED_ONLY = {"defaultMap": ("annotations", ["defaultMap/src"]), "singleTableFields": ("annotations", ["singleTableFields/src"]),
              "threeFiles": ("annotations", ["threeFiles/src"]),
              "emptyParentheses": ("annotations", ["emptyParentheses/src"]),
              "docBlockAttributes": ("annotations", ["docBlockAttributes/src"]),
              "docBlockAttributesBoth": ("attributes", ["docBlockAttributesBoth/src"]),
              "superclassBareTargets": ("annotations", ["superclassBareTargets/src"]),
              "staticFloatDefaults": ("staticphp", ["staticFloatDefaults/src"]),
              "attributeNumberDefaults": ("attributes", ["attributeNumberDefaults/src"]),
              "floatTies/attributes": ("attributes", ["floatTies/attributes/src"]),
              "floatTies/annotations": ("annotations", ["floatTies/annotations/src"]),
              "signedDefaults/annotations": ("annotations", ["signedDefaults/annotations/src"]),
              "signedDefaults/attributes": ("attributes", ["signedDefaults/attributes/src"]),
              "signedDefaults/staticphp": ("staticphp", ["signedDefaults/staticphp/src"]),
              "expressionDefaults/attributes": ("attributes", ["expressionDefaults/attributes/src"]),
              "expressionDefaults/staticphp": ("staticphp", ["expressionDefaults/staticphp/src"]),
              "binaryTop/attributes": ("attributes", ["binaryTop/attributes/src"]),
              "binaryTop/staticphp": ("staticphp", ["binaryTop/staticphp/src"]),
              "typeComments": ("attributes", ["typeComments/src"]),
              "traitBareTargets": ("annotations", ["traitBareTargets/src"]),
              "joinColumnDefaults": ("attributes", ["joinColumnDefaults/src"]),
              "joinColumnNames": ("annotations", ["joinColumnNames/src"]),
              "joinTableSchema/annotations": ("annotations", ["joinTableSchema/annotations/src"]),
              "joinTableSchema/attributes": ("attributes", ["joinTableSchema/attributes/src"]),
              "joinTableSchema/xml": ("xml", ["joinTableSchema/xml/config/doctrine", "joinTableSchema/xml/src"]),
              "joinTableSchema/yaml": ("yaml", ["joinTableSchema/yaml/config/doctrine", "joinTableSchema/yaml/src"]),
              "joinTableNames/schemas": ("attributes", ["joinTableNames/schemas/src"]),
              "mapOnly": ("xml", ["mapOnly/config", "mapOnlyClasses"]),
              "forms/fields/attributes": ("attributes", ["forms/fields/attributes/src"]),
              "forms/fields/annotations": ("annotations", ["forms/fields/annotations/src"]),
              "forms/ids/attributes": ("attributes", ["forms/ids/attributes/src"]),
              "forms/associations/attributes": ("attributes", ["forms/associations/attributes/src"]),
              "forms/tables/attributes": ("attributes", ["forms/tables/attributes/src"]),
              "forms/mends/annotations": ("annotations", ["forms/mends/annotations/src"]),
              "forms/mends/xml": ("xml", ["forms/mends/xml/config", "forms/mends/xml/src"]),
              "forms/mends/yaml": ("yaml", ["forms/mends/yaml/config", "forms/mends/yaml/src"]),
              "targets": ("xml", ["targets/config/doctrine", "targets/src"],
                          ["--resolve-config", "targets/config/packages/doctrine.yaml", "--resolve-implementers"]),
              "resources": ("xml", ["resources/config/doctrine", "resources/src"],
                            ["--entities", "resources/oracle/entities.txt", "--resolve-config", "resources/oracle/resolve.yaml"])}


def Map(value):
    """PHP writes an empty map as an empty list."""
    return value if isinstance(value, dict) else {}


def Oracle(form, paths, *options):
    run = subprocess.run(["php", str(HERE / "doctrine2Oracle.php"), *options, form] + [str(p) for p in paths],
                         capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"Doctrine's {form} driver failed: {run.stderr}{run.stdout}")
    return json.loads(run.stdout)


def Short(name):
    return name.rsplit("\\", 1)[-1]


def Drawn(pdf):
    """The entities of the diagram as {title: {field: type text}}, from the words' places: a field line
    belongs to the nearest title above it in the same column."""
    text = subprocess.run(["pdftotext", "-bbox-layout", str(pdf), "-"], capture_output=True, text=True, check=True).stdout
    lines = []
    for line in re.findall(r'<line xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>(.*?)</line>', text, re.S):
        words = " ".join(html.unescape(w) for w in re.findall(r"<word[^>]*>(.*?)</word>", line[2]))
        lines.append((float(line[0]), float(line[1]), words))
    titles = [l for l in lines if " : " not in l[2] and "[" not in l[2] and "<-->" not in l[2]]
    entities = {t[2]: {} for t in titles}
    for x, y, words in lines:
        if " : " not in words:
            continue
        above = [t for t in titles if t[1] < y and -5 <= x - t[0] <= 20]
        if not above:
            continue
        title = max(above, key=lambda t: t[1])
        name, kind = words.split(" : ", 1)
        entities[title[2]][name] = kind
    return entities


def TypeText(doctrineType, length=None, precision=None, scale=None):
    """The type as a row draws it: a decimal with its precision and, when it has one, its scale."""
    size = precision if doctrineType == "decimal" else length
    if size and doctrineType == "decimal" and scale:
        return f"{doctrineType}({size},{scale})"
    return f"{doctrineType}({size})" if size else doctrineType


def Expected(classes):
    """The entities Doctrine's metadata implies, in the drawing's terms: {title: {field: type text}}."""
    byName = dict(classes)
    expected = {}

    def Column(className, column):
        cls = byName.get(className)
        while cls is not None:
            for field in Map(cls["fields"]).values():
                if field["column"] == column:
                    return field
            cls = byName.get(cls["parent"]) if cls["parent"] else None
        return None

    for name, cls in classes.items():
        fields = expected.setdefault(Short(name), {})
        for field, mapping in Map(cls["fields"]).items():
            fields[field] = TypeText(mapping["type"], mapping["length"], mapping["precision"], mapping["scale"])
        for association in Map(cls["associations"]).values():
            if association["owningSide"] and association["type"] in ("ManyToOne", "OneToOne"):
                for join in association["joinColumns"]:
                    referenced = Column(association["target"], join["referencedColumnName"]) or {}
                    fields[join["name"]] = TypeText(referenced.get("type", "?"), referenced.get("length"))
            if association["owningSide"] and association["joinTable"]:
                table = association["joinTable"]
                join = expected.setdefault(table["name"], {})
                for side, target in (("joinColumns", name), ("inverseJoinColumns", association["target"])):
                    for column in table[side]:
                        referenced = Column(target, column["referencedColumnName"]) or {}
                        join[column["name"]] = TypeText(referenced.get("type", "?"), referenced.get("length"))
        if cls["inheritance"] and cls["discriminatorColumn"]:
            fields.setdefault(cls["discriminatorColumn"], TypeText(cls["discriminatorType"], cls["discriminatorLength"]))
    return expected


def Saved(saver, folder, output, env):
    """The folder imported in a session and saved to output; None when that failed."""
    run = subprocess.run([saver, "--gtest_filter=DatabaseImportSave.*"], capture_output=True, text=True, timeout=300,
                         env=dict(env, VK_IMPORT_SAVE_ORM="Doctrine2", VK_IMPORT_SAVE_FOLDER=str(folder),
                                  VK_IMPORT_SAVE_OUTPUT=str(output)))
    if run.returncode != 0 or not output.exists():
        print(f"FAIL: {folder.name}: the import could not be saved:\n{run.stdout[-3000:]}{run.stderr[-2000:]}")
        return None
    return doctrine2Saved.SavedProject(output)


def Disagreements(label, differences, doctrineName="Doctrine"):
    """Prints both sides of each differing entity; the number printed."""
    for name, doctrine, saved in differences:
        print(f"FAIL: {label}: [{name}] differs\n  {doctrineName}: {json.dumps(doctrine, sort_keys=True)}\n"
              f"  saved:    {json.dumps(saved, sort_keys=True)}")
    return len(differences)


def ReferencedColumns(saver, fixtures, root, env):
    """Join columns that refer to a column their targets lack: Doctrine's schema tool refuses the
    mapping; the saved project adds the column to the target, as the target's one key types it
    (integer for none), neither key, required nor generated, and draws each association on it."""
    fixture = fixtures / "referencedColumns"
    failures = 0
    run = subprocess.run(["php", str(HERE / "doctrine2Oracle.php"), "--schema", "attributes", str(fixture / "src")],
                         capture_output=True, text=True)
    if run.returncode == 0 or "MissingColumnException" not in run.stderr + run.stdout:
        print(f"FAIL: referencedColumns: Doctrine's schema tool does not refuse the mapping: {run.stderr[-2000:]}")
        failures += 1
    output = root / "work" / "referencedColumns.maroka"
    if Saved(saver, fixture, output, env) is None:
        return failures + 1
    document = ET.parse(output).getroot()
    entities = {e.get("local-name"): e for e in document.iter("entity")}

    def Fields(entity):
        return {f.get("name"): {k: f.get(k) for k in ("type", "size", "primary", "required", "auto-increment")}
                for f in entities[entity].findall("field")}

    added = {"type": None, "size": None, "primary": None, "required": None, "auto-increment": None}
    for entity, field, expected in (("Country", "id", dict(added, type="string", size="64")),
                                    ("Country", "name", dict(added, type="string", size="64", primary="true", required="true")),
                                    ("Region", "id", dict(added, type="integer")),
                                    ("Region", "level", dict(added, type="smallint", primary="true", required="true")),
                                    ("City", "country_id", dict(added, type="string", size="64")),
                                    ("City", "region_id", dict(added, type="integer")),
                                    ("club_country", "country_id", dict(added, type="string", size="64", primary="true", required="true"))):
        got = Fields(entity).get(field)
        if got != expected:
            print(f"FAIL: referencedColumns: [{entity}.{field}] is {got}, expected {expected}")
            failures += 1
    pairs = sorted((a.get("inverse-alias"), f.get("from"), f.get("to")) for a in document.iter("association")
                   for f in a.findall("association-field"))
    expected = [("capitalOf", "capital_of", "id"), ("city", "city_id", "id"), ("country", "country_id", "id"),
                ("region", "region_id", "id")]
    if pairs != expected:
        print(f"FAIL: referencedColumns: the associations are drawn on {pairs}, expected {expected}")
        failures += 1
    countryFields = [f.get("name") for f in entities["Country"].findall("field")]
    if countryFields != ["name", "id"]:
        print(f"FAIL: referencedColumns: [Country] has the fields {countryFields}, expected name and id once")
        failures += 1
    sides = sorted((s.get("name"), f.get("from"), f.get("to")) for s in document.iter("many-to-many-entity")
                   for f in s.findall("many-to-many-field"))
    if sides != [("\\App\\Atlas\\Club", "club_id", "id"), ("\\App\\Atlas\\Country", "country_id", "id")]:
        print(f"FAIL: referencedColumns: the join table's sides are drawn on {sides}")
        failures += 1
    print("referencedColumns: the columns the targets lack are added to them beside their keys")
    return failures


def EnumColumns(saver, fixtures, root, env):
    """Fields of DBAL's enum type, which Doctrine 2.14 over DBAL 3 does not know: without enumType a
    field takes its property's backed enum as Doctrine 3's typed-field mapper gives it (attributes
    and XML), a given enumType stays, and a property typed by no enum gives none."""
    output = root / "work" / "enumColumns.maroka"
    if Saved(saver, fixtures / "enumColumns", output, env) is None:
        return 1
    document = ET.parse(output).getroot()
    got = {(e.get("local-name"), f.get("name")): (f.get("type"), doctrine2Saved.Attribute(f, "enum-type"))
           for e in document.iter("entity") for f in e.findall("field")}
    failures = 0
    for key, expected in ((("Card", "suit"), ("enum", "App\\Cards\\Suit")), (("Card", "rank"), ("enum", "App\\Cards\\Rank")),
                          (("Card", "given"), ("enum", "App\\Cards\\Rank")), (("Card", "letter"), ("enum", None)),
                          (("Hand", "trump"), ("enum", "App\\Cards\\Suit"))):
        if got.get(key) != expected:
            print(f"FAIL: enumColumns: [{key[0]}.{key[1]}] is {got.get(key)}, expected {expected}")
            failures += 1
    return failures


def ReferencedFieldNames(saver, fixtures, root, env):
    """Join columns whose referencedColumnName names a field of the target, not its column: Doctrine's
    schema tool takes the field, types the join column as it and refers to a column of that name,
    which the target's table lacks. The saved project's tables equal Doctrine's schema, each such key
    drawn on the field's column."""
    fixture = fixtures / "referencedFieldNames"
    paths = [fixture / "src"]
    classes, schema = Oracle("attributes", paths), Oracle("attributes", paths, "--schema")
    columnOf = {(c["table"], f): m["column"] for c in classes.values() for f, m in Map(c["fields"]).items()}
    named = 0
    for table in schema.values():
        for key in table["foreignKeys"]:
            columns = schema[key["table"]]["columns"]
            named += sum(1 for c in key["foreign"] if c not in columns)
            key["foreign"] = [c if c in columns else columnOf[(key["table"], c)] for c in key["foreign"]]
    failures = 0
    if named != 2:
        print(f"FAIL: referencedFieldNames: Doctrine's schema refers to {named} columns named by a field, expected 2")
        failures += 1
    project = Saved(saver, fixture, root / "work" / "referencedFieldNames.maroka", env)
    if project is None:
        return failures + 1
    failures += Disagreements("referencedFieldNames: schema", doctrine2Saved.SchemaDifferences(schema, doctrine2Saved.Schema(project)),
                              "SchemaTool")
    print("referencedFieldNames: join columns that name a field are typed and drawn as Doctrine's schema tool takes them")
    return failures


def main():
    vantor, data, fixtures = sys.argv[1], sys.argv[2], Path(sys.argv[3]).resolve()
    saver = sys.argv[4] if len(sys.argv) > 4 else None
    failures = 0
    savedClasses = {}
    with tempfile.TemporaryDirectory() as root:
        root = Path(root)
        env = ToolFolder(root, vantor, data)
        first = None
        for form, mapping in FORMS.items():
            classes = Oracle(form, [fixtures / path for path in mapping])
            # Doctrine reads every form as one model.
            if first is None:
                first = (form, classes)
            for name in sorted(set(first[1]) | set(classes)):
                if first[1].get(name) != classes.get(name):
                    print(f"FAIL: Doctrine reads [{name}] of {form} otherwise than of {first[0]}:\n"
                          f"  {first[0]}: {first[1].get(name)}\n  {form}: {classes.get(name)}")
                    failures += 1
            pdf = root / "work" / f"{form}.pdf"
            run = subprocess.run([str(root / "bin/vantor"), "-import-project", str(fixtures / form), "-orm", "doctrine2",
                                  "-export-image", str(pdf)], cwd=root / "work", env=env, capture_output=True, text=True)
            if run.returncode != 0:
                print(f"FAIL: {form}: the import ended with {run.returncode}:\n{run.stdout}{run.stderr}")
                failures += 1
                continue
            drawn, expected = Drawn(pdf), Expected(classes)
            for entity, fields in sorted(expected.items()):
                got = drawn.get(entity)
                # A derived entity is drawn with its inherited fields too.
                if got is None or any(got.get(f) != t for f, t in fields.items()):
                    print(f"FAIL: {form}: entity [{entity}]\n  Doctrine: {fields}\n  drawn:    {got}")
                    failures += 1
            for entity in sorted(set(drawn) - set(expected)):
                print(f"FAIL: {form}: [{entity}] is drawn, Doctrine maps no such entity: {drawn[entity]}")
                failures += 1
            print(f"{form}: {len(expected)} entities compared with Doctrine's {form} driver")
            if saver is None:
                continue
            project = Saved(saver, fixtures / form, root / "work" / f"{form}.maroka", env)
            if project is None:
                failures += 1
                continue
            savedClasses[form] = project.Classes()
            differing = Disagreements(f"{form}: saved", doctrine2Saved.Differences(classes, savedClasses[form]))
            schema = Oracle(form, [fixtures / path for path in mapping], "--schema")
            differing += Disagreements(f"{form}: schema", doctrine2Saved.SchemaDifferences(schema, doctrine2Saved.Schema(project)),
                                       "SchemaTool")
            failures += differing
            if not differing:
                print(f"{form}: the saved project's {len(savedClasses[form])} classes and {len(schema)} tables agree with Doctrine")
        for fixture, (form, mapping, *more) in SAVED_ONLY.items() if saver else ():
            options = [str(fixtures / o) if "/" in o else o for o in (more[0] if more else [])]
            classes = Oracle(form, [fixtures / path for path in mapping], *options)
            project = Saved(saver, fixtures / fixture, root / "work" / f"{fixture}.maroka", env)
            if project is None:
                failures += 1
                continue
            differing = Disagreements(f"{fixture}: saved", doctrine2Saved.Differences(classes, project.Classes()))
            schema = Oracle(form, [fixtures / path for path in mapping], "--schema", *options)
            differing += Disagreements(f"{fixture}: schema", doctrine2Saved.SchemaDifferences(schema, doctrine2Saved.Schema(project)),
                                       "SchemaTool")
            failures += differing
            if not differing:
                print(f"{fixture}: the saved project's {len(classes)} classes and {len(schema)} tables agree with Doctrine")
        if saver:
            failures += ReferencedColumns(saver, fixtures, root, env)
            failures += EnumColumns(saver, fixtures, root, env)
            failures += ReferencedFieldNames(saver, fixtures, root, env)
        # The saved documents are one model.
        forms = list(savedClasses)
        for form in forms[1:]:
            failures += Disagreements(f"saved {form} against saved {forms[0]}",
                                      [(n, a, b) for n, a, b in ((n, savedClasses[forms[0]].get(n), savedClasses[form].get(n))
                                                                 for n in sorted(set(savedClasses[forms[0]]) | set(savedClasses[form])))
                                       if a != b], forms[0])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
