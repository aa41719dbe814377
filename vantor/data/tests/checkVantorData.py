#!/usr/bin/env python3
"""Checks of the application data file's content that need no part of the tool itself.

    checkVantorData.py DATA_FOLDER CHECK

DATA_FOLDER is vantor/data; CHECK is one of the functions named in CHECKS below. Every check
prints what it compared and exits with 1 on the first list of failures.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

DATA = Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
FILES = DATA / "files"
CONFIGURATIONS = FILES / "Configurations"
STYLESHEET = FILES / "Scripts" / "Database" / "catalogInfoToMaroka.xslt"
TESTS = DATA / "tests"
SAMPLES = [DATA.parent.parent / "vkLibraries" / "vkDatabase" / "tests" / "data" / f"catalog-info-{e}.xml"
           for e in ("mysql", "postgres", "sqlite")] + [TESTS / "data" / f"catalog-info-{n}.xml" for n in ("schemas", "case")]
NO_SIZE = "18446744073709551615"
VERSION = "1.1.3.1584"

ORM_NAMES = ["Doctrine", "Doctrine2", "Propel", "CakePHP", "MongoDbOdm", "Laravel"]
MVC_NAMES = ["Symfony", "Zend Framework", "Other MVC"]
# The pairings recorded in docs/decisions.md.
PAIRINGS = {
    "Doctrine": ["Without MVC", "Symfony", "Zend Framework", "Other MVC"],
    "Doctrine2": ["Without MVC", "Symfony", "Zend Framework", "Other MVC"],
    "Propel": ["Without MVC", "Symfony", "Other MVC"],
    "CakePHP": ["Without MVC", "Other MVC"],
    "MongoDbOdm": ["Without MVC", "Symfony", "Zend Framework", "Other MVC"],
    "Laravel": ["Without MVC", "Other MVC"],
}
SETTINGS = ["Model/Association/AllowAssociationFields", "Model/Association/AllowPolymorpic",
            "Model/Field/AllowUnsignedTypes", "Model/Association/AllowSameInverseAliases", "Model/Migrations/Allow"]
ROOT_TYPES = ["PROJECT", "MODULE", "REGION", "ENTITY", "COMMENT", "UNIVERSALOBJECT", "COLLECTION",
              "COLLECTIONENTITY", "FIELD", "INDEX", "INDEXFIELD", "ASSOCIATION", "ASSOCIATIONCOLLECTION", "EMBEDDED",
              "EMBEDDEDCOLLECTION", "MANYTOMANY", "MANYTOMANYENTITY", "INHERITANCE", "INHERITANCE-CHILD"]
SCALAR_TYPES = ["string", "integer", "float", "bool", "bool-nn", "color", "read-only-string", "enum", "enumEditable",
                "pathRelative", "pathAbsolute", "fileRelative", "fileAbsolute", "entity", "field", "fieldEditable",
                "fieldOrAlias", "decimal"]

# Template keys and the marks their callers set (only these may appear in the template).
ENTITY_PAIR = {"entity-owner", "entity-inverse", "entity-owner-full", "entity-inverse-full"}
TEMPLATE_MARKS = {
    ("project", "create", "new-project"): set(),
    ("module", "create", "none"): {"project"},
    ("region", "create", "none"): {"module", "module-full"},
    ("entity", "create", "none"): {"module", "module-full", "project"},
    ("entity", "create", "many-to-many"): set(),
    ("field", "create", "none"): {"entity", "entity-full"},
    ("field", "create", "primary-field"): set(),
    ("field", "create", "association-field"): {"entity-inverse", "entity-inverse-full", "field-inverse"},
    ("field", "create", "many-to-many-field"): {"entity-inverse", "entity-inverse-full", "field-inverse"},
    ("field", "create", "many-to-many-field-polymorph"): ENTITY_PAIR | {"field-inverse", "field-owner"},
    ("field", "create", "morph-id-field"): {"entity-owner", "entity-owner-full", "field"},
    ("field", "create", "morph-type-field"): {"entity-owner", "entity-owner-full", "field"},
    ("field", "create", "discriminator-field"): {"entity-parent", "entity-parent-full"},
    ("index", "create", "none"): {"entity", "entity-full"},
    ("association", "create", "none"): ENTITY_PAIR,
    ("association-collection", "create", "none"): {"entity-owner", "entity-owner-full", "collection-inverse",
                                                   "collection-inverse-full"},
    ("embedded", "create", "none"): ENTITY_PAIR,
    ("embedded-collection", "create", "none"): {"entity-owner", "entity-owner-full", "collection-inverse",
                                                "collection-inverse-full"},
    ("many-to-many", "create", "none"): ENTITY_PAIR | {"entity-mn", "entity-mn-full"},
    ("comment", "create", "none"): {"module", "module-full"},
    ("universal-object", "create", "none"): {"module", "module-full"},
    ("collection", "create", "none"): {"module", "module-full", "project"},
    ("inheritance-parent", "create", "none"): {"entity-parent", "entity-parent-full"},
    ("inheritance-child", "create", "none"): {"entity-parent", "entity-child", "entity-parent-full",
                                              "entity-child-full"},
}

FAILURES = []


def Fail(text):
    FAILURES.append(text)


def Check(condition, text):
    if not condition:
        Fail(text)
    return condition


def Run(arguments, environment=None, input_text=None):
    result = subprocess.run(arguments, capture_output=True, text=True, env=environment, input=input_text,
                            timeout=300)
    if result.returncode != 0:
        raise RuntimeError(f"{arguments[0]} failed ({result.returncode}): {result.stderr.strip()}")
    return result.stdout


def Documents():
    return sorted(CONFIGURATIONS.glob("*.maroka.cfg.xml"))


def Parse(path):
    return ET.parse(path).getroot()


def OrmSections():
    sections = {}
    for path in Documents():
        for section in Parse(path).iter("orm-configuration"):
            sections.setdefault(section.get("name"), []).append((path, section))
    return sections


def DataTypes(orm):
    return {t.get("name") for _, s in OrmSections()[orm] for t in s.findall("data-types/data-type")}


# ---------------------------------------------------------------------------------------------


def wellFormed():
    """Every document and stylesheet of the data folder passes xmllint --noout."""
    # A failure fixture (a folder with an "expected-error" file) may be broken on purpose, an
    # empty fixture file is one an import must leave out, and the projects copied from the corpus
    # are read as they are.
    paths = sorted(p for p in DATA.rglob("*") if p.suffix in (".xml", ".xslt")
                   and not any((folder / "expected-error").is_file() for folder in p.parents)
                   and not ("fixtures" in p.relative_to(DATA).parts and p.stat().st_size == 0)
                   and p.relative_to(DATA).parts[:2] != ("tests", "corpus"))
    Run(["xmllint", "--noout", "--nonet"] + [str(p) for p in paths])
    print(f"{len(paths)} documents well-formed")


def catalogue():
    """Frameworks, pairings, images, the importer and the packer descriptor."""
    sections = OrmSections()
    Check(sorted(sections) == sorted(ORM_NAMES), f"ORM frameworks {sorted(sections)}")
    for name, found in sections.items():
        Check(len(found) == 1, f"ORM [{name}] is defined {len(found)} times")
    mvcs, pairs, importers = {}, {}, []
    for path in Documents():
        root = Parse(path)
        for section in root.findall("mvc-configuration"):
            mvcs.setdefault(section.get("name"), []).append(section)
        for pair in root.findall("mvc-support-orm"):
            pairs.setdefault(pair.get("orm-name"), []).append(pair.get("mvc-name"))
        importers += [(path, parent, e) for parent in root.iter() for e in parent.findall("external-importer")]
        # An ORM section's import and scanner functions are defined by its own script files.
        for section in root.findall("orm-configuration"):
            for settings in section.findall("script-settings"):
                scripts = [(path.parent / f.get("name")).resolve() for f in settings.findall("script-file")]
                Check(scripts and all(f.is_file() for f in scripts), f"{path.name}: script files {scripts}")
                text = "".join(f.read_text() for f in scripts if f.is_file())
                kinds = {f.get("type"): f.get("name") for f in settings.findall("function")}
                Check(sorted(kinds) == ["file-scanner-function", "import-function"], f"{path.name}: functions {kinds}")
                for name in kinds.values():
                    Check(f"function {name}(" in text, f"{path.name}: no script defines {name}")
    Check(sorted(mvcs) == sorted(MVC_NAMES), f"MVC frameworks {sorted(mvcs)}")
    for orm, expected in PAIRINGS.items():
        Check(sorted(pairs.get(orm, [])) == sorted(expected), f"pairings of [{orm}]: {pairs.get(orm)}")
    Check(sorted(pairs) == sorted(PAIRINGS), f"pairings name ORM frameworks {sorted(pairs)}")

    framed = [s for _, found in sections.items() for _, s in found] + [s for v in mvcs.values() for s in v]
    for section in framed:
        name = section.get("name")
        Check(section.get("caption"), f"[{name}] has no caption")
        Check(re.fullmatch(r"\d+", section.get("visual-order") or ""), f"[{name}] has no visual order")
        image = (CONFIGURATIONS / section.get("image", "")).resolve()
        Check(image.is_file() and image.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n", f"[{name}] image {image}")

    Check(len(importers) == 1, f"{len(importers)} external importers")
    for path, parent, importer in importers:
        Check(parent.tag == "global-configuration" and importer.get("name") == "Database",
              f"importer [{importer.get('name')}] inside <{parent.tag}>")
        for attribute in ("caption", "description", "image"):
            Check(importer.get(attribute), f"importer without {attribute}")
        Check((path.parent / importer.get("image", "")).resolve().is_file(), "importer image missing")
        functions = importer.findall("script-settings/function")
        Check([(f.get("type"), f.get("name")) for f in functions] == [("import-function", "ImportDatabaseStructure")],
              "importer function")
        scripts = [(path.parent / s.get("name")).resolve() for s in importer.findall("script-settings/script-file")]
        Check(len(scripts) == 1 and scripts[0].is_file(), f"importer script {scripts}")
        if scripts and scripts[0].is_file():
            text = scripts[0].read_text()
            Check("function ImportDatabaseStructure(" in text, "the script defines no import function")
            stylesheet = re.search(r'"gfs://([^"]+\.xslt)"', text)
            Check(stylesheet and (FILES / stylesheet.group(1)).is_file(), "the script's stylesheet is not in the store")
            Check("LoadProject(" in text and ", false)" in text, "the script loads without update steps")

    # Settings of every ORM section, and the framework settings the importer reads.
    for name, found in sections.items():
        for _, section in found:
            settings = {s.get("name"): s.get("value") for s in section.findall("application-settings/setting")}
            for key in SETTINGS:
                Check(settings.get(key) in ("true", "false"), f"[{name}] setting {key} = {settings.get(key)}")
            Check(settings.get("Model/Framework/Orm") == name, f"[{name}] framework setting")
            formats = section.findall("import-export-formats/import-export-format")
            Check(formats and all(f.get("type") in ("file", "directory") and f.get("caption") for f in formats),
                  f"[{name}] formats")
            types = [t.get("name") for t in section.findall("data-types/data-type")]
            Check(len(types) == len(set(types)) and types, f"[{name}] data types repeat or are missing")
    for name, found in mvcs.items():
        settings = {s.get("name"): s.get("value") for s in found[0].findall("application-settings/setting")}
        Check(settings.get("Model/Framework/Mvc") == name, f"[{name}] framework setting")
    containers = {s.get("name"): [c.get("name") for c in s.findall("data-types/container-type")]
                  for found in sections.values() for _, s in found}
    Check(containers["MongoDbOdm"] == ["collection", "hash"] and
          all(not v for k, v in containers.items() if k != "MongoDbOdm"), f"container types {containers}")

    # The section expressions of a session's configuration select, over all documents, one ORM
    # section, one MVC section (none without MVC) and one pairing for every recorded pair.
    expressions = ["//global-configuration/external-importer[@name='Database']"]
    for orm, mvcs_of_orm in PAIRINGS.items():
        expressions.append(f"//orm-configuration[@name='{orm}']")
        expressions += [f"//mvc-configuration[@name='{m}']" for m in mvcs_of_orm]
        expressions += [f"//mvc-support-orm[@mvc-name='{m}' and @orm-name='{orm}']" for m in mvcs_of_orm]
    totals = [0] * len(expressions)
    joined = "concat(" + ", ',', ".join(f"count({e})" for e in expressions) + ")"
    for document in Documents():
        for i, value in enumerate(Run(["xmllint", "--xpath", joined, str(document)]).strip().split(",")):
            totals[i] += int(value)
    for expression, total in zip(expressions, totals):
        expected = 0 if "mvc-configuration[@name='Without MVC']" in expression else 1
        Check(total == expected, f"{expression} selects {total} sections")

    # The descriptor packs every file of the store folder and nothing else.
    descriptor = Parse(DATA / "Vantor.gfs.xml")
    packed = sorted((DATA / f.text).resolve() for f in descriptor.findall("file"))
    present = sorted(p.resolve() for p in FILES.rglob("*") if p.is_file())
    Check(descriptor.get("root") == "files" and packed == present, "descriptor and store folder differ")
    print(f"{len(sections)} ORM and {len(mvcs)} MVC frameworks, {sum(map(len, pairs.values()))} pairings, "
          f"{len(packed)} packed files")


def attributeTypes():
    """Root types of every kind and well-formed class and type pairs in every tree."""
    roots = []

    def Walk(element, path):
        tag, kind = element.tag, element.get("type")
        where = f"{path}/{element.get('name')}"
        Check(tag in ("attribute", "struct", "group", "ordered", "unordered", "indexed"), f"{where}: class <{tag}>")
        if kind:
            Check(kind.lower() in [t.lower() for t in SCALAR_TYPES] or kind.startswith("/"), f"{where}: type {kind}")
        if tag == "attribute":
            Check(kind and not kind.startswith("/") and len(element) == 0, f"{where}: scalar needs a type, no child")
        if tag == "struct":
            Check(not kind or kind.startswith("/"), f"{where}: struct with scalar type")
        for child in element:
            Walk(child, where)

    for path in Documents():
        for tree in Parse(path).iter("attribute-types"):
            for element in tree:
                roots.append(element.get("name"))
                Check(element.tag == "struct" and element.get("name") in ROOT_TYPES,
                      f"{path.name}: top-level type {element.tag} {element.get('name')}")
                Walk(element, path.name)
    Check(set(ROOT_TYPES) <= set(roots), f"missing root types {set(ROOT_TYPES) - set(roots)}")
    print(f"{len(roots)} top-level attribute types")


def templates():
    """Every ORM section has every key; each uses only its caller's marks and creates its kind."""
    mark = re.compile(r"\{([^{}]*)\}")
    count = 0
    for name, found in OrmSections().items():
        types = DataTypes(name)
        keys = {}
        for _, section in found:
            for template in section.findall("element-templates/template"):
                key = (template.get("element"), template.get("use-case"), template.get("selector", "none"))
                Check(key not in keys, f"[{name}] template {key} twice")
                keys[key] = template
        Check(sorted(keys) == sorted(TEMPLATE_MARKS), f"[{name}] template keys {sorted(set(keys) ^ set(TEMPLATE_MARKS))}")
        for key, template in keys.items():
            count += 1
            Check(len(template) == 1 and not (template.text or "").strip(), f"[{name}] {key}: one child element")
            text = ET.tostring(template[0], encoding="unicode")
            used = set()
            for m in mark.findall(text):
                mark_name, _, conversion = m.partition("#")
                used.add(mark_name)
                Check(conversion.rstrip("s") in ("", "CFU", "CFL", "UL") and conversion != "s",
                      f"[{name}] {key}: conversion [{conversion}]")
            allowed = TEMPLATE_MARKS.get(key, set())
            Check(used <= allowed, f"[{name}] {key}: marks {sorted(used - allowed)} not set by the caller")
            Check(text.count("{") == text.count("}"), f"[{name}] {key}: unbalanced braces")
            kind = "module" if key == ("project", "create", "new-project") else key[0]
            Check(template[0].tag == kind, f"[{name}] {key}: makes <{template[0].tag}>")
            for field in template[0].iter("field"):
                Check(field.get("type") in types, f"[{name}] {key}: field type {field.get('type')}")
            if key[1] == "create" and key[2] == "none":
                Check(template[0].get("name") is None or key[0] == "universal-object",
                      f"[{name}] {key}: a name would override the caller's")
        primary = keys.get(("field", "create", "primary-field"))
        if primary is not None:
            Check(primary[0].get("primary") == "true", f"[{name}] primary-field is not primary")
    print(f"{count} templates")


def vocabulary():
    """Doctrine2, Laravel and the type mappings against the libraries Debian ships."""
    constants = Run(["php", "-r", 'require "Doctrine/DBAL/autoload.php";'
                     '$r = new ReflectionClass("Doctrine\\DBAL\\Types\\Types");'
                     'echo implode("\\n", array_values($r->getConstants()));']).split()
    Check(sorted(DataTypes("Doctrine2")) == sorted(constants),
          f"Doctrine2 data types differ from DBAL Types: {sorted(set(constants) ^ DataTypes('Doctrine2'))}")

    xsd = "/usr/share/php/data/Doctrine/doctrine-mapping.xsd"
    values = Run(["xmllint", "--xpath", "//*[local-name()='simpleType'][@name='inheritance-type']"
                  "//*[local-name()='enumeration']/@value", xsd])
    enumeration = re.findall(r'value="([^"]*)"', values)
    inheritance = [t.get("name") for _, s in OrmSections()["Doctrine2"] for t in s.findall("inheritances-types/inheritance-type")]
    Check(enumeration and sorted(inheritance) == sorted(enumeration), f"Doctrine2 inheritance {inheritance} vs {enumeration}")

    blueprint = Path("/usr/share/php/Illuminate/Database/Schema/Blueprint.php").read_text()
    added = set(re.findall(r"addColumn\('([A-Za-z]+)'", blueprint))
    Check(added and added <= DataTypes("Laravel"), f"Blueprint types missing: {sorted(added - DataTypes('Laravel'))}")

    # The Doctrine2 rows of the importer equal the type mapping of DBAL's platforms (enum as string).
    tree = Parse(STYLESHEET)
    ns = {"xsl": "http://www.w3.org/1999/XSL/Transform"}
    rows = tree.find("xsl:variable[@name='doctrine2-types-tree']", ns)
    script = ('require "Doctrine/DBAL/autoload.php";'
              'foreach (["mysql" => new Doctrine\\DBAL\\Platforms\\MariaDb1027Platform(),'
              ' "postgres" => new Doctrine\\DBAL\\Platforms\\PostgreSQLPlatform(),'
              ' "sqlite" => new Doctrine\\DBAL\\Platforms\\SqlitePlatform()] as $engine => $p) {'
              ' $r = new ReflectionProperty("Doctrine\\DBAL\\Platforms\\AbstractPlatform", "doctrineTypeMapping");'
              ' $r->setAccessible(true); $p->hasDoctrineTypeMappingFor("x");'
              ' foreach ($r->getValue($p) as $k => $v) echo "$engine\\t$k\\t$v\\n"; }')
    dbal = {tuple(line.split("\t")[:2]): line.split("\t")[2] for line in Run(["php", "-r", script]).splitlines()}
    dbal[("mysql", "enum")] = "string"
    # The catalogue reader writes a PostgreSQL array type as its element type and "[]" (varchar[]),
    # where DBAL names it as the server's catalogue does (_varchar).
    dbal = {(e, n[1:] + "[]" if e == "postgres" and n.startswith("_") else n): v for (e, n), v in dbal.items()}
    mine = {(r.get("engine"), r.get("name")): r.get("dbal") for r in rows}
    Check(mine == dbal, f"Doctrine2 mapping differs from DBAL: {sorted(set(mine.items()) ^ set(dbal.items()))}")
    Check(set(mine.values()) <= DataTypes("Doctrine2"), "Doctrine2 mapping outside its data types")

    generic = tree.find("xsl:variable[@name='generic-types-tree']", ns)
    per_orm = tree.find("xsl:variable[@name='orm-types-tree']", ns)
    generics = {r.get("generic") for r in generic}
    for orm in ORM_NAMES:
        if orm == "Doctrine2":
            continue
        rows = {r.get("generic"): r.get("name") for r in per_orm if r.get("orm") == orm}
        Check(generics <= set(rows), f"[{orm}] generic types without a data type: {sorted(generics - set(rows))}")
        Check(set(rows.values()) <= DataTypes(orm), f"[{orm}] mapped outside its data types: "
              f"{sorted(set(rows.values()) - DataTypes(orm))}")
    # The class names the mapped-class importers refuse: each reserved word is one PHP refuses as a
    # class name, and the built-in classes are those PHP declares without extensions.
    shared = Parse(FILES / "Scripts" / "Common" / "mappedClasses.xslt")
    lists = {v.get("name"): re.findall(r"[\w]+", v.get("select").split("normalize-space(", 1)[1])
             for v in shared.findall("xsl:variable", ns) if v.get("name", "").startswith("php-")}
    words, builtins = lists["php-reserved-words"], lists["php-builtin-classes"]
    accepted = [w for w in words if subprocess.run(["php", "-l"], input=f"<?php namespace A; class {w} {{}}",
                                                   capture_output=True, text=True).returncode == 0]
    Check(words and not accepted, f"reserved words that PHP takes as class names: {accepted}")
    declared = Run(["php", "-n", "-r", 'foreach (array_merge(get_declared_classes(), get_declared_interfaces()) as $c)'
                    ' { $e = (new ReflectionClass($c))->getExtensionName();'
                    ' if (in_array($e, ["Core", "date", "SPL", "standard"])) echo strtolower($c), "\\n"; }']).split()
    Check(sorted(builtins) == sorted(declared), f"built-in classes differ from PHP's: {sorted(set(builtins) ^ set(declared))}")
    print(f"{len(constants)} DBAL types, {len(enumeration)} inheritance types, {len(added)} Blueprint types, "
          f"{len(mine)} Doctrine2 mapping rows, {len(words)} reserved words, {len(builtins)} built-in classes")


# ---------------------------------------------------------------------------------------------


def Transform(catalog, orm, mvc="Without MVC", report=None):
    arguments = ["xsltproc", "--nonet", "--stringparam", "orm", orm, "--stringparam", "mvc", mvc]
    if report:
        arguments += ["--stringparam", "report", report]
    return Run(arguments + [str(STYLESHEET), str(catalog)])


def Lower(text):
    return text.translate(str.maketrans("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"))


def DatabaseValue(element, name):
    for attribute in element.findall("orm-attributes/attribute[@name='database']/attribute"):
        if attribute.get("name") == name:
            return attribute.text or ""
    return None


def KeyEnd(key):
    """What makes two foreign keys of a table one association: the set of their columns and the
    table they reference."""
    return (key.get("destination"), key.get("destination-schema") or "",
            frozenset(c.get("from") for c in key.findall("foreign-key-column")))


def DrawnKeys(table):
    """The table's foreign keys less those that repeat an earlier one's columns and table."""
    drawn, seen = [], set()
    for key in table.findall("foreign-key"):
        end = KeyEnd(key)
        if end[2] and end in seen:
            continue
        seen.add(end)
        drawn.append(key)
    return drawn


def CheckProject(catalog_path, orm, text, unmapped):
    """The project document made from one catalogue."""
    where = f"{catalog_path.name} [{orm}]"
    with tempfile.NamedTemporaryFile("w", suffix=".maroka", delete=False) as out:
        out.write(text)
    try:
        Run(["xmllint", "--noout", out.name])
        sizes = Run(["xmllint", "--xpath", "count(//field[@size='%s' or @scale='%s'])" % (NO_SIZE, NO_SIZE), out.name])
        Check(sizes.strip() == "0", f"{where}: a field keeps the no-size value")
    finally:
        os.unlink(out.name)
    catalog = Parse(catalog_path)
    project = ET.fromstring(text.encode())
    Check(project.tag == "maroka" and project.get("version") == VERSION and project.get("orm") == orm,
          f"{where}: root {project.attrib}")
    Check(project.get("name") == (catalog.get("name") or "Imported"), f"{where}: project name")
    # One module, and one more for each further table of a name only letter case tells apart from
    # another's: the k-th such table is in the k-th module, named and spaced after the first.
    modules = project.findall("module")
    tables = catalog.findall("table")
    ranks = [sum(Lower(t.get("name")).replace("\\", "_") == Lower(table.get("name")).replace("\\", "_")
                 for t in tables[:i]) for i, table in enumerate(tables)]
    Check(len(modules) == 1 + max(ranks, default=0), f"{where}: {len(modules)} modules")
    module = modules[0]
    for rank, other in enumerate(modules[1:], 1):
        expected = f"{module.get('name')}_{rank + 1}"
        Check(other.get("name") == expected and other.get("namespace") == "\\" + expected,
              f"{where}: module {other.attrib}")
    module_of = {}
    entity_of = {}
    for index, each in enumerate(modules):
        names = [Lower(e.get("name")) for e in each.findall("entity")]
        Check(len(set(names)) == len(names), f"{where}: entity names repeat without letter case: {names}")
        for entity in each.findall("entity"):
            entity_of[DatabaseValue(entity, "table-name")] = entity
            module_of[DatabaseValue(entity, "table-name")] = index
    entities = [entity_of.get(t.get("name")) for t in tables]
    Check(len(entity_of) == len(tables) and all(e is not None for e in entities),
          f"{where}: {len(entity_of)} entities for {len(tables)} tables")
    for table, rank in zip(tables, ranks):
        Check(module_of.get(table.get("name")) == rank, f"{where}: table {table.get('name')} in the wrong module")
    types = DataTypes(orm)
    by_name = {}
    for table, entity in zip(tables, entities):
        if entity is None:
            continue
        by_name[table.get("name")] = (table, entity)
        Check(DatabaseValue(entity, "table-name") == table.get("name"), f"{where}: table name of {entity.get('name')}")
        fields = entity.findall("field")
        columns = table.findall("column")
        Check(len(fields) == len(columns), f"{where}: fields of {table.get('name')}")
        field_names = [Lower(f.get("name")) for f in fields]
        Check(len(set(field_names)) == len(field_names), f"{where}: field names repeat in {entity.get('name')}")
        for column, field in zip(columns, fields):
            label = f"{where}: {table.get('name')}.{column.get('name')}"
            Check(DatabaseValue(field, "column-name") == column.get("name"), f"{label}: column name kept")
            for attribute in ("size", "scale"):
                value = column.get(attribute)
                # DBAL reads no length of a PostgreSQL varchar array.
                unsized = orm == "Doctrine2" and attribute == "size" and catalog.get("engine") == "postgres" \
                    and Lower(column.get("type") or "") == "varchar[]"
                if value is None or value == NO_SIZE or unsized:
                    Check(field.get(attribute) is None, f"{label}: {attribute} written")
                else:
                    Check(field.get(attribute) == value, f"{label}: {attribute} {field.get(attribute)} for {value}")
            for flag, source in (("required", "not-null"), ("primary", "primary"), ("unsigned", "unsigned")):
                Check((field.get(flag) == "true") == (column.get(source) == "true"), f"{label}: {flag}")
            if column.get("unique") == "true":
                Check(field.get("unique") == "true", f"{label}: unique")
            Check(field.get("enum-values") == column.get("enum-values"), f"{label}: enum values")
            if column.get("autoincrement") == "true":
                Check(field.get("auto-increment") == "true", f"{label}: auto-increment")
            Check(field.get("type") in types or (column.get("type") or "(none)") in unmapped,
                  f"{label}: type [{field.get('type')}] is no [{orm}] data type and not listed as unmapped")
        indexes = entity.findall("index")
        fields_here = {f.get("name") for f in fields}
        for index in indexes:
            Check(index.findall("index-field") and all(i.get("name") in fields_here for i in index.findall("index-field")),
                  f"{where}: index {index.get('name')} of {entity.get('name')} names unknown fields")
    # A table's associations are in its module, in key order, after its entity.
    # A key with the columns and referenced table of an earlier key of its table is drawn once.
    associations = [a for each in modules for a in each.findall("association")]
    keys = [(t, k) for t in tables for k in DrawnKeys(t)]
    Check(len(associations) == len(keys), f"{where}: {len(associations)} associations for {len(keys)} foreign keys")
    ordered = []
    for table in tables:
        if table.get("name") not in by_name:
            return project
        mine = [a for a in modules[module_of[table.get("name")]].findall("association")
                if a.get("from") == by_name[table.get("name")][1].get("name")]
        ordered += mine[:len(DrawnKeys(table))]
    entity_names = {e.get("name"): e for e in entities}
    for (table, key), association in zip(keys, ordered):
        label = f"{where}: foreign key {table.get('name')} -> {key.get('destination')}"
        source = by_name[table.get("name")][1]
        Check(association.get("from") == source.get("name"), f"{label}: from {association.get('from')}")
        # A table of another schema is a placeholder in that schema's namespace, whatever its name.
        outside = key.get("destination-schema")
        target = None if outside else by_name.get(key.get("destination"))
        if outside:
            Check(association.get("to") == "\\" + outside.replace("\\", "_") + "\\" + key.get("destination"),
                  f"{label}: to {association.get('to')} for a table of schema {outside}")
        if target:
            there = module_of[key.get("destination")]
            prefix = "" if there == module_of[table.get("name")] else \
                "\\" + ("" if there == 0 else modules[there].get("name") + "\\")
            Check(association.get("to") == prefix + target[1].get("name"), f"{label}: to {association.get('to')}")
        pairs = association.findall("association-field")
        Check(len(pairs) == len(key.findall("foreign-key-column")), f"{label}: pairs")
        for pair, column in zip(pairs, key.findall("foreign-key-column")):
            from_field = [f for c, f in zip(table.findall("column"), source.findall("field")) if c.get("name") == column.get("from")]
            Check(from_field and pair.get("from") == from_field[0].get("name"), f"{label}: pair from {pair.get('from')}")
            if target and column.get("to"):
                to_field = [f for c, f in zip(target[0].findall("column"), target[1].findall("field"))
                            if c.get("name") == column.get("to")]
                Check(to_field and pair.get("to") == to_field[0].get("name"), f"{label}: pair to {pair.get('to')}")
            elif not column.get("to"):
                Check(pair.get("to") is None, f"{label}: pair to invented")
        if key.get("name"):
            Check(association.get("caption") == key.get("name"), f"{label}: caption")
        required = all(c.get("not-null") == "true" for c in table.findall("column")
                       if c.get("name") in [p.get("from") for p in key.findall("foreign-key-column")])
        Check((association.get("parent-required") == "true") == required, f"{label}: parent-required")
        Check(association.get("from") in entity_names, f"{label}: from names no entity")
    return project


def SameUnderTheToolsLayer(catalog, orm, mvc, report, expected):
    """The tool's XSLT layer (VK_STYLESHEET_RUN) gives the bytes xsltproc gives."""
    runner = os.environ.get("VK_STYLESHEET_RUN")
    if not runner:
        return
    with tempfile.TemporaryDirectory() as folder:
        output = os.path.join(folder, "out.xml")
        arguments = [runner, str(STYLESHEET), str(catalog), output, f"orm={orm}", f"mvc={mvc}"]
        Run(arguments + ([f"report={report}"] if report else []))
        Check(Path(output).read_text() == expected, f"{catalog.name} [{orm}] {report or ''}: the tool's XSLT layer "
              "and xsltproc differ")


def importerSamples():
    """The importer's stylesheet over the checked-in catalogues, for every ORM framework."""
    for catalog in SAMPLES:
        for orm in ORM_NAMES:
            text = Transform(catalog, orm, "Symfony", report="unmapped-types")
            SameUnderTheToolsLayer(catalog, orm, "Symfony", "unmapped-types", text)
            unmapped = [t for t in ET.fromstring(text.encode()).get("list").split(", ") if t]
            text = Transform(catalog, orm, "Symfony")
            SameUnderTheToolsLayer(catalog, orm, "Symfony", None, text)
            project = CheckProject(catalog, orm, text, unmapped)
            Check(project.get("mvc") == "Symfony", f"{catalog.name}: mvc")
    # Names that only letter case tells apart: tables keep theirs, the later ones in modules of
    # their own; columns and indexes get numbered suffixes that no other name has.
    project = ET.fromstring(Transform(SAMPLES[-1], "Doctrine2").encode())
    entities = [(m.get("name"), e.get("name")) for m in project.iter("module") for e in m.iter("entity")]
    Check(entities == [("cases", "User"), ("cases", "USER_2"), ("cases_2", "user"), ("cases_3", "USER")],
          f"case entities {entities}")
    clashes = ET.fromstring(Transform(SAMPLES[-1], "Doctrine2", report="case-clashes").encode()).get("text")
    Check(clashes.split("\n") == [
        "The tables [User], [user] and [USER] differ only in letter case; each keeps its name, the later ones in "
        "modules of their own",
        "The columns [Name], [name] and [NAME] of table [User] differ only in letter case; the later ones are named "
        "[name_3], [NAME_4]",
        "The indexes [ix] and [IX] of table [User] differ only in letter case; the later ones are named [IX_2]",
        "The columns [mapped\\name] and [mapped_Name] of table [USER] differ only in letter case and in \"\\\", "
        "which is read as \"_\"; the later ones are named [mapped_Name_2]"],
        f"case clashes {clashes}")
    fields = [f.get("name") for f in project.find("module/entity").findall("field")]
    Check(fields == ["id", "Name", "name_3", "NAME_4", "name_2"], f"case fields {fields}")
    indexes = [i.get("name") for i in project.find("module/entity").findall("index")]
    Check(indexes == ["ix", "IX_2"], f"case indexes {indexes}")
    association = project.find("module[2]/association")
    Check(association.get("from") == "user" and association.get("to") == "\\User", "case association")
    self_key = project.findall("module[2]/association")[1]
    Check(self_key.get("from") == self_key.get("to") == "user" and self_key.get("many-owner") == "false",
          "self-reference on the primary key is one-to-one")
    Check([f.get("name") for f in project.find("module[3]/entity[1]").findall("field")] ==
          ["id", "mapped_name", "mapped_Name_2"], "backslash in a name")
    # Keys to tables of other schemas end at placeholders of those schemas, not at the table read.
    schemas = ET.fromstring(Transform(TESTS / "data" / "catalog-info-schemas.xml", "Doctrine2").encode())
    ends = [(a.get("caption"), a.get("to")) for a in schemas.iter("association")]
    Check(ends == [("cross_fk", "\\s2\\item"), ("weird_fk", "\\We_ird\\item"), ("self_fk", "item")],
          f"keys to other schemas {ends}")
    # A partial unique index is unique only among the rows its condition selects: its key is not
    # one-to-one and its column is not unique; the index is drawn unique, as declared.
    partial = ET.fromstring(Transform(TESTS / "data" / "catalog-info-partial.xml", "Doctrine2").encode())
    cardinality = [(a.find("association-field").get("from"), a.get("many-owner")) for a in partial.iter("association")]
    Check(cardinality == [("a_id", "true"), ("c_id", "false")], f"keys under partial indexes {cardinality}")
    unique = [(f.get("name"), f.get("unique")) for f in partial.findall("module/entity[2]/field")]
    Check(unique == [("id", None), ("a_id", None), ("c_id", "true")], f"fields under partial indexes {unique}")
    indexes = [(i.get("name"), i.get("unique"), [f.get("name") for f in i.findall("index-field")])
               for i in partial.iter("index")]
    Check(indexes == [("b_main", "true", ["a_id"]), ("b_c", "true", ["c_id"]), ("b_expr", None, ["a_id"])],
          f"partial unique index, unique index that lost an expression key {indexes}")
    arrays = {f.get("name"): f.get("type") for f in schemas.iter("field")}
    Check(arrays["scores"] == "int4[]" and arrays["names"] == "string", f"array fields {arrays}")
    # A varchar(8)[] is a string without length, as DBAL's schema manager reads it; other ORMs keep the size.
    codes = [(f.get("type"), f.get("size")) for f in schemas.iter("field") if f.get("name") == "codes"]
    Check(codes == [("string", None)], f"varchar(8)[] field {codes}")
    others = ET.fromstring(Transform(TESTS / "data" / "catalog-info-schemas.xml", "Laravel").encode())
    Check([f.get("size") for f in others.iter("field") if f.get("name") == "codes"] == ["8"], "varchar(8)[] size of another ORM")
    report = ET.fromstring(Transform(SAMPLES[-1], "Doctrine2", report="unmapped-types").encode())
    Check(report.get("list") == "xml, tsquery", f"unmapped list {report.get('list')}")
    # Each unmapped type once, as its first column writes it, in the order of those first columns
    # (not sorted); letter case and spaces don't make another type, a missing or empty one is "(none)".
    with tempfile.TemporaryDirectory() as folder:
        catalog = Path(folder) / "types.xml"
        catalog.write_text('<catalog-info name="t" engine="sqlite">'
                           '<table name="a"><column name="a1" type="zeta"/><column name="a2" type="Weird"/>'
                           '<column name="a3" type="integer"/><column name="a4" type=""/></table>'
                           '<table name="b"><column name="b1" type=" WEIRD "/><column name="b2"/>'
                           '<column name="b3" type="alpha"/><column name="b4" type="ZETA"/></table>'
                           '<table name="c"/><table name="d"><column name="d1" type="Geo"/>'
                           '<column name="d2" type="alpha"/><column name="d3" type="geo"/></table></catalog-info>')
        text = Transform(catalog, "Doctrine2", report="unmapped-types")
        SameUnderTheToolsLayer(catalog, "Doctrine2", "Without MVC", "unmapped-types", text)
        listed = ET.fromstring(text.encode()).get("list")
        Check(listed == "zeta, Weird, (none), alpha, Geo", f"unmapped list in column order {listed}")
        # Keys of a table with the same set of columns to the same table are one association, the
        # first's, and each later one a warning line; other columns, another table or schema make
        # keys of their own.
        catalog = Path(folder) / "repeated.xml"
        key = lambda name, to, *columns, schema="": (
            f'<foreign-key name="{name}" destination="{to}"' + (f' destination-schema="{schema}"' if schema else "")
            + ">" + "".join(f'<foreign-key-column from="{c}" to="id"/>' for c in columns) + "</foreign-key>")
        catalog.write_text('<catalog-info name="d" engine="postgres" schema="public">'
                           '<table name="p"><column name="id" type="int4" primary="true"/></table>'
                           '<table name="q"><column name="id" type="int4" primary="true"/></table>'
                           '<table name="c"><column name="id" type="int4" primary="true"/>'
                           '<column name="pid" type="int4"/><column name="qid" type="int4"/>'
                           + key("k1", "p", "pid") + key("k2", "p", "pid") + key("k3", "q", "pid")
                           + key("k4", "p", "pid", "qid") + key("k5", "p", "qid", "pid") + key("k6", "p", "qid")
                           + key("k7", "p", "pid", schema="s2") + key("", "p", "pid") + '</table></catalog-info>')
        project = CheckProject(catalog, "Doctrine2", Transform(catalog, "Doctrine2"), [])
        captions = [a.get("caption") for a in project.iter("association")]
        Check(captions == ["k1", "k3", "k4", "k6", "k7"], f"repeated keys drawn {captions}")
        text = ET.fromstring(Transform(catalog, "Doctrine2", report="repeated-keys").encode()).get("text") or ""
        Check(text.split("\n") == [
            "The foreign key [k2] of table [c] on (pid) to [p] repeats [k1]; the two are drawn as one association, "
            "captioned [k1]",
            "The foreign key [k5] of table [c] on (qid, pid) to [p] repeats [k4]; the two are drawn as one "
            "association, captioned [k4]",
            "The foreign key of table [c] on (pid) to [p] repeats [k1]; the two are drawn as one association, "
            "captioned [k1]", ""], f"repeated keys told {text!r}")
        SameUnderTheToolsLayer(catalog, "Doctrine2", "Without MVC", "repeated-keys", Transform(
            catalog, "Doctrine2", report="repeated-keys"))
    layer = " (and by the tool's XSLT layer)" if os.environ.get("VK_STYLESHEET_RUN") else ""
    print(f"{len(SAMPLES)} catalogues imported for {len(ORM_NAMES)} ORM frameworks{layer}")


# ---------------------------------------------------------------------------------------------


class Engine:
    """One test database of an engine, created for the check and dropped after it."""

    def __init__(self, name):
        self.name = name
        self.folder = tempfile.mkdtemp(prefix="vantor-data-")
        self.database = f"vk_data_{os.getpid()}_{name}"
        self.env = dict(os.environ)

    def Available(self):
        if self.name == "sqlite":
            return True
        prefix = {"mysql": "VK_TEST_MYSQL_", "postgres": "VK_TEST_PG_"}[self.name]
        return all(os.environ.get(prefix + k) for k in ("HOST", "PORT", "USER", "PASSWORD"))

    def Client(self, sql, database=None):
        if self.name == "sqlite":
            return Run(["sqlite3", "-batch", "-tabs", self.path], input_text=sql)
        if self.name == "mysql":
            env = dict(self.env, MYSQL_PWD=os.environ["VK_TEST_MYSQL_PASSWORD"])
            arguments = ["mariadb", "-h", os.environ["VK_TEST_MYSQL_HOST"], "-P", os.environ["VK_TEST_MYSQL_PORT"],
                         "-u", os.environ["VK_TEST_MYSQL_USER"], "--batch", "--skip-column-names"]
            return Run(arguments + ([database] if database else []), env, sql)
        env = dict(self.env, PGPASSWORD=os.environ["VK_TEST_PG_PASSWORD"])
        arguments = ["psql", "-h", os.environ["VK_TEST_PG_HOST"], "-p", os.environ["VK_TEST_PG_PORT"],
                     "-U", os.environ["VK_TEST_PG_USER"], "-X", "-q", "-v", "ON_ERROR_STOP=1", "-At", "-F", "\t",
                     "-d", database or "postgres"]
        return Run(arguments, env, sql)

    def Create(self, schema):
        text = schema.read_text()
        if self.name == "sqlite":
            self.path = os.path.join(self.folder, "import.db")
            self.Client(text)
        elif self.name == "mysql":
            self.Client(f"CREATE DATABASE `{self.database}`;")
            self.Client(text, self.database)
        else:
            self.Client(f'CREATE DATABASE "{self.database}";')
            self.Client(text, self.database)

    def Drop(self):
        try:
            if self.name == "mysql":
                self.Client(f"DROP DATABASE IF EXISTS `{self.database}`;")
            elif self.name == "postgres":
                self.Client(f'DROP DATABASE IF EXISTS "{self.database}";')
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)

    def Columns(self):
        """Table, column and the type text the tool's catalogue reader writes, in column order."""
        if self.name == "sqlite":
            rows = []
            for table in self.Client("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%';").split():
                for line in self.Client(f"PRAGMA table_info(\"{table}\");").splitlines():
                    declared = line.split("\t")[2]
                    rows.append((table, line.split("\t")[1], declared.split("(")[0].strip()))
            return rows
        if self.name == "mysql":
            text = self.Client("SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE, COLUMN_TYPE FROM information_schema.COLUMNS "
                               f"WHERE TABLE_SCHEMA = '{self.database}' ORDER BY TABLE_NAME, ORDINAL_POSITION;")
            return [tuple(line.split("\t")[:3]) for line in text.splitlines()]
        text = self.Client("SELECT c.relname, a.attname, COALESCE(bt.typname, t.typname) FROM pg_attribute a "
                           "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                           "JOIN pg_type t ON t.oid = a.atttypid LEFT JOIN pg_type bt ON t.typtype = 'd' "
                           "AND bt.oid = t.typbasetype WHERE n.nspname = 'public' AND c.relkind = 'r' "
                           "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY c.relname, a.attnum;", self.database)
        return [tuple(line.split("\t")[:3]) for line in text.splitlines()]

    def DbalColumns(self):
        env = dict(self.env)
        if self.name == "sqlite":
            env.update(VK_DBAL_DRIVER="pdo_sqlite", VK_DBAL_PATH=self.path)
        else:
            prefix = {"mysql": "VK_TEST_MYSQL_", "postgres": "VK_TEST_PG_"}[self.name]
            env.update(VK_DBAL_DRIVER={"mysql": "pdo_mysql", "postgres": "pdo_pgsql"}[self.name],
                       VK_DBAL_HOST=os.environ[prefix + "HOST"], VK_DBAL_PORT=os.environ[prefix + "PORT"],
                       VK_DBAL_DBNAME=self.database, VK_DBAL_USER=os.environ[prefix + "USER"],
                       VK_DBAL_PASSWORD=os.environ[prefix + "PASSWORD"])
        text = Run(["php", str(TESTS / "dbalColumns.php")], env)
        return {(t, c): ty for t, c, ty in (line.split("\t") for line in text.splitlines())}


def ConnectionString(engine):
    if engine.name == "sqlite":
        return f"filename={engine.path};"
    if engine.name == "mysql":
        e = lambda k: os.environ["VK_TEST_MYSQL_" + k]
        return f"host={e('HOST')};port={e('PORT')};catalog={engine.database};user={e('USER')};password={e('PASSWORD')};"
    e = lambda k: os.environ["VK_TEST_PG_" + k]
    return (f"host={e('HOST')};port={e('PORT')};database={engine.database};schema=public;user={e('USER')};"
            f"password={e('PASSWORD')};")


def ForeignKeyCount(engine):
    if engine.name == "sqlite":
        tables = engine.Client("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%';").split()
        return sum(len({line.split("\t")[0] for line in engine.Client(f'PRAGMA foreign_key_list("{t}");').splitlines()})
                   for t in tables)
    if engine.name == "mysql":
        return int(engine.Client("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS "
                                 f"WHERE CONSTRAINT_SCHEMA = '{engine.database}';"))
    return int(engine.Client("SELECT COUNT(*) FROM pg_constraint c JOIN pg_namespace n ON n.oid = c.connamespace "
                             "WHERE c.contype = 'f' AND n.nspname = 'public';", engine.database))


def CheckDesign(name, project):
    """What the test schema holds, in the imported project."""
    module = project.find("module")
    entities = {e.get("name"): e for e in module.findall("entity")}
    # Tables that only letter case tells from one before them are in modules of their own.
    later = {e.get("name"): (m, e) for m in project.findall("module")[1:] for e in m.findall("entity")}
    associations = module.findall("association")

    def Between(source, target):
        return [a for a in associations if a.get("from") == source and a.get("to") == target]

    def Field(entity, field):
        found = [f for f in entities[entity].findall("field") if f.get("name") == field]
        return found[0] if found else ET.Element("missing")

    Check(len(Between("Address", "Customer")) == 2, f"{name}: two keys from Address to Customer")
    Check(len(Between("Category", "Category")) == 1, f"{name}: self-reference of Category")
    shipment = Between("Shipment", "OrderLine")
    Check(len(shipment) == 1 and [(p.get("from"), p.get("to")) for p in shipment[0].findall("association-field")] ==
          [("order_no", "order_no"), ("line_no", "line_no")], f"{name}: composite key of Shipment")
    Check([a.get("many-owner") for a in Between("Passport", "Customer")] == ["false"], f"{name}: one-to-one Passport")
    required = {p.get("from"): a.get("parent-required") for a in Between("Address", "Customer")
                for p in a.findall("association-field")}
    Check(required == {"customer_id": "true", "billing_of": None}, f"{name}: parent-required of Address {required}")
    Check(all(a.get("many-owner") == "true" for a in Between("Address", "Customer")), f"{name}: Address many-owner")
    Check(not [f for f in entities["AuditLog"].findall("field") if f.get("primary")], f"{name}: AuditLog has a key")
    Check([f.get("name") for f in entities["OrderLine"].findall("field") if f.get("primary") == "true"] ==
          ["order_no", "line_no"], f"{name}: composite primary key")
    Check(Field("Customer", "id").get("auto-increment") == "true", f"{name}: Customer.id auto-increment")
    Check(Field("Customer", "Name").get("size") == "80" and Field("Customer", "balance").get("size") == "10" and
          Field("Customer", "balance").get("scale") == "2", f"{name}: sizes and scales")
    Check(Field("Passport", "customer_id").get("unique") == "true", f"{name}: unique column")
    if name == "mysql":
        Check(Field("Customer", "points").get("unsigned") == "true", f"{name}: unsigned")
        Check(Field("Customer", "status").get("enum-values") == "'new','active','closed'", f"{name}: enum values")
    if name == "postgres":
        Check("User" in entities and "user" in later, f"{name}: User and user {sorted(entities)} {sorted(later)}")
        second, user = later.get("user", (ET.Element("x"), ET.Element("x")))
        Check(DatabaseValue(user, "table-name") == "user" and second.get("name") == module.get("name") + "_2",
              f"{name}: user's name and module {second.get('name')}")
        Check([f.get("name") for f in entities["User"].findall("field")] == ["id", "Login", "login_2"],
              f"{name}: Login and login")
        Check(Field("Address", "id").get("auto-increment") == "true", f"{name}: identity column")


def importerDatabases():
    """The test schema on each engine through the database layer's catalogue and the stylesheet:
    the design's tables, keys and flags; Doctrine2 field types are DBAL's; other frameworks use
    their own data types."""
    schemas = {"sqlite": "importSchema.sqlite.sql", "mysql": "importSchema.mariadb.sql",
               "postgres": "importSchema.postgres.sql"}
    dump = os.environ.get("VK_CATALOG_DUMP")
    Check(dump is None or os.access(dump, os.X_OK), f"catalogue writer {dump} cannot run")
    skipped = []
    for name, schema in schemas.items():
        engine = Engine(name)
        if not engine.Available():
            skipped.append(name)
            shutil.rmtree(engine.folder, ignore_errors=True)
            continue
        try:
            engine.Create(TESTS / "schema" / schema)
            columns = engine.Columns()
            dbal = engine.DbalColumns()
            Check(len(columns) == len(dbal) and columns, f"{name}: {len(columns)} columns, DBAL lists {len(dbal)}")
            path = Path(engine.folder) / "catalog-info.xml"
            if dump:
                Run([dump, name, str(path)], dict(os.environ, VK_CATALOG_CONNECTION=ConnectionString(engine)))
            else:
                catalog = ET.Element("catalog-info", name="", schema="", engine=name)
                tables = {}
                for table, column, kind in columns:
                    if table not in tables:
                        tables[table] = ET.SubElement(catalog, "table", name=table)
                    ET.SubElement(tables[table], "column", name=column, type=kind)
                ET.ElementTree(catalog).write(path, encoding="UTF-8", xml_declaration=True)
            catalog = Parse(path)
            Check(sorted((t.get("name"), c.get("name")) for t in catalog.findall("table") for c in t.findall("column"))
                  == sorted((t, c) for t, c, _ in columns), f"{name}: the catalogue's columns differ from the client's")
            for orm in ORM_NAMES:
                report = ET.fromstring(Transform(path, orm, report="unmapped-types").encode())
                unmapped = [t for t in report.get("list").split(", ") if t]
                project = CheckProject(path, orm, Transform(path, orm), unmapped)
                if orm != "Doctrine2":
                    continue
                if dump:
                    entities = len(project.findall("module/entity"))
                    Check(entities == len({t for t, _, _ in columns}), f"{name}: {entities} entities")
                    keys = len(project.findall("module/association"))
                    Check(keys == ForeignKeyCount(engine), f"{name}: {keys} associations, {ForeignKeyCount(engine)} keys")
                    CheckDesign(name, project)
                Check(not unmapped, f"{name}: Doctrine2 leaves types unmapped: {unmapped}")
                for entity in project.iter("entity"):
                    table = DatabaseValue(entity, "table-name")
                    for field in entity.findall("field"):
                        column = DatabaseValue(field, "column-name")
                        Check(field.get("type") == dbal.get((table, column)),
                              f"{name}: {table}.{column} is [{field.get('type')}], DBAL [{dbal.get((table, column))}]")
            source = "the database layer's catalogue" if dump else "the client's columns"
            print(f"{name}: {len(columns)} columns through {source} agree with DBAL")
        finally:
            engine.Drop()
    if skipped:
        text = "server tests skipped, no login variables for: " + ", ".join(skipped)
        if os.environ.get("CI") == "true":
            Fail(text)
        else:
            print(text)


# The side each alias serves: the from entity (holding the key) reaches a relation by its
# inverse-alias, which names the to end; the to end reaches it by its owner-alias, naming the from
# entity. Per relation template, the mark each alias must be built from.
ALIAS_MARKS = {
    "association": {"owner-alias": "entity-owner", "inverse-alias": "entity-inverse"},
    "association-collection": {"owner-alias": "entity-owner", "inverse-alias": "collection-inverse"},
    "embedded": {"inverse-alias": "entity-inverse"},
    "embedded-collection": {"inverse-alias": "collection-inverse"},
}


def aliases():
    """Relation templates and the bundled sample give each alias to the side that uses it; a
    many-to-many side's alias names that side's own entity (the other side's entity uses it)."""
    mark = re.compile(r"^\{([^{}#]*)(#[^{}]*)?\}$")
    count = 0
    for name, found in OrmSections().items():
        for _, section in found:
            for template in section.findall("element-templates/template"):
                expected = ALIAS_MARKS.get(template.get("element"))
                if expected is None or template.get("use-case") != "create":
                    continue
                relation = template[0]
                for attribute in ("owner-alias", "inverse-alias"):
                    value = relation.get(attribute)
                    used = mark.match(value).group(1) if value and mark.match(value) else value
                    Check(used == expected.get(attribute),
                          f"[{name}] {template.get('element')} template: {attribute} [{value}], expected the mark "
                          f"[{expected.get(attribute)}]")
                count += 1
            # A many-to-many side's alias names its own entity: the other side's entity reaches it so.
            for template in section.findall("element-templates/template[@element='many-to-many'][@use-case='create']"):
                for side in template[0].findall("many-to-many-entity"):
                    value = side.get("alias")
                    used = mark.match(value).group(1) if value and mark.match(value) else value
                    expected = "entity-owner" if side.get("owning-side") == "true" else "entity-inverse"
                    Check(used == expected, f"[{name}] many-to-many template: side alias [{value}], expected the mark [{expected}]")
                    count += 1
    # The sample: each from entity reaches its to entity by the to entity's name.
    sample = DATA.parent.parent / "samples" / "shop"
    for path in sorted(sample.glob("*.maroka")) + sorted(sample.glob("*.module.xml")):
        for association in ET.parse(path).getroot().iter("association"):
            target = association.get("to").rsplit("\\", 1)[-1]
            alias = association.get("inverse-alias") or ""
            Check(alias == target[:1].lower() + target[1:],
                  f"{path.name}: {association.get('from')} reaches {association.get('to')} by [{alias}]")
            count += 1
    print(f"{count} relation aliases checked")


# A reader that may stop before the end of its input: grep -q, grep -m, head.
EARLY_EXIT = re.compile(r"\|\s*(?:grep\s+(?:-\S+\s+)*-[A-Za-z]*[qm][A-Za-z]*\b|head\b)")


def shellPipes():
    """Test scripts under pipefail pipe nothing into a reader that may stop early: the writer's
    SIGPIPE would fail the pipeline, or hide a failure, depending on how the two were scheduled."""
    scripts = sorted(TESTS.rglob("*.sh")) + sorted((DATA.parent / "tests").rglob("*.sh"))
    count = 0
    for script in scripts:
        text = script.read_text()
        if not re.search(r"^\s*set\s+-\S*o\s+pipefail", text, re.M):
            continue
        count += 1
        for number, line in enumerate(text.splitlines(), 1):
            code = line.split("#", 1)[0] if line.lstrip().startswith("#") else line
            Check(not EARLY_EXIT.search(code), f"{script.relative_to(DATA.parent)}:{number}: a pipe into a reader that "
                  f"may stop early under pipefail (use a here-string): {line.strip()}")
    Check(count > 0, "no test script under pipefail found")
    print(f"{count} test scripts under pipefail checked")


# The shared text templates, each over a table of cases; the 64 KB texts are in reach only of
# templates that recurse on halves (libxslt stops at a depth of 3000).
TEXT_DRIVER = """<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="text.xslt"/>
  <xsl:output method="xml" encoding="UTF-8"/>
  <xsl:template match="/">
    <results>
      <xsl:for-each select="cases/case">
        <result>
          <xsl:choose>
            <xsl:when test="@template = 'after-last'">
              <xsl:call-template name="after-last">
                <xsl:with-param name="text" select="string(@text)"/>
                <xsl:with-param name="separator" select="string(@separator)"/>
              </xsl:call-template>
            </xsl:when>
            <xsl:when test="@template = 'last-segment'">
              <xsl:call-template name="last-segment"><xsl:with-param name="text" select="string(@text)"/></xsl:call-template>
            </xsl:when>
            <xsl:when test="@template = 'namespace-of'">
              <xsl:call-template name="namespace-of"><xsl:with-param name="text" select="string(@text)"/></xsl:call-template>
            </xsl:when>
            <xsl:when test="@template = 'double-apostrophes'">
              <xsl:call-template name="double-apostrophes"><xsl:with-param name="text" select="string(@text)"/></xsl:call-template>
            </xsl:when>
            <xsl:when test="@template = 'underscore-words'">
              <xsl:call-template name="underscore-words">
                <xsl:with-param name="text" select="string(@text)"/>
                <xsl:with-param name="after" select="string(@after)"/>
              </xsl:call-template>
            </xsl:when>
          </xsl:choose>
        </result>
      </xsl:for-each>
    </results>
  </xsl:template>
</xsl:stylesheet>
"""
UPPER, LOWER, DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "0123456789"
TABLEIZE_AFTER, UNDERSCORE_AFTER = UPPER + LOWER + DIGITS + "_", LOWER
DEEP_NAME = "\\" * 65536 + "Deep\\Store" + "\\" * 65536 + "Shelf"
# template, text, separator or the characters after which a capital begins a word, expected
TEXT_CASES = [
    ("after-last", "", "\\", ""),
    ("after-last", "Plain", "\\", "Plain"),
    ("after-last", "\\", "\\", ""),
    ("after-last", "A\\B\\C", "\\", "C"),
    ("after-last", "A\\B\\", "\\", ""),
    ("after-last", "?int  $count", " ", "$count"),
    ("after-last", "a.b.c.d.e", ".", "e"),
    ("after-last", DEEP_NAME, "\\", "Shelf"),
    ("after-last", "x" * 65536 + " y", " ", "y"),
    ("last-segment", "\\App\\Entity\\User", None, "User"),
    ("last-segment", "User", None, "User"),
    ("namespace-of", "App\\Entity\\User", None, "App\\Entity"),
    ("namespace-of", "\\User", None, ""),
    ("namespace-of", "User", None, ""),
    ("namespace-of", "\\\\", None, "\\"),
    ("namespace-of", DEEP_NAME, None, DEEP_NAME[:-len("\\Shelf")]),
    ("double-apostrophes", "", None, ""),
    ("double-apostrophes", "'", None, "''"),
    ("double-apostrophes", "it's 'so'", None, "it''s ''so''"),
    ("double-apostrophes", "a'" * 32768, None, "a''" * 32768),
    ("underscore-words", "NewsItem", TABLEIZE_AFTER, "news_item"),
    ("underscore-words", "URLParser2X_Y", TABLEIZE_AFTER, "u_r_l_parser2_x__y"),
    ("underscore-words", "URLParser2X_Y", UNDERSCORE_AFTER, "urlparser2x_y"),
    ("underscore-words", "entityId2Ref", UNDERSCORE_AFTER, "entity_id2ref"),
    ("underscore-words", "entityId2Ref", UNDERSCORE_AFTER + DIGITS, "entity_id2_ref"),
    ("underscore-words", "plain_name", TABLEIZE_AFTER, "plain_name"),
    ("underscore-words", "aB" * 32768, UNDERSCORE_AFTER, "a_b" * 32768),
]


def textTemplates():
    """The shared text templates under xsltproc and the tool's XSLT layer, over a table of cases."""
    cases = ET.Element("cases")
    for template, text, extra, _ in TEXT_CASES:
        case = ET.SubElement(cases, "case", template=template, text=text)
        if extra is not None:
            case.set("separator" if template == "after-last" else "after", extra)
    runner = os.environ.get("VK_STYLESHEET_RUN")
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(FILES / "Scripts" / "Common" / "text.xslt", folder)
        driver, cases_path = os.path.join(folder, "driver.xslt"), os.path.join(folder, "cases.xml")
        Path(driver).write_text(TEXT_DRIVER)
        ET.ElementTree(cases).write(cases_path, encoding="UTF-8", xml_declaration=True)
        outputs = {"xsltproc": Run(["xsltproc", "--nonet", driver, cases_path])}
        if runner:
            output = os.path.join(folder, "out.xml")
            Run([runner, driver, cases_path, output])
            outputs["the tool's XSLT layer"] = Path(output).read_text()
    for processor, output in outputs.items():
        results = [r.text or "" for r in ET.fromstring(output).findall("result")]
        if not Check(len(results) == len(TEXT_CASES), f"{processor}: {len(results)} results for {len(TEXT_CASES)} cases"):
            continue
        for (template, text, extra, expected), result in zip(TEXT_CASES, results):
            Check(result == expected, f"{processor}: {template}({text[:40]!r}{'...' if len(text) > 40 else ''}, "
                  f"{(extra or '')[:12]!r}) gave {result[:60]!r}, not {expected[:60]!r}")
    print(f"{len(TEXT_CASES)} text template cases under {' and '.join(outputs)}")


CHECKS = {f.__name__: f for f in (wellFormed, catalogue, attributeTypes, templates, vocabulary, importerSamples,
                                  importerDatabases, aliases, shellPipes, textTemplates)}

if __name__ == "__main__":
    check = CHECKS.get(sys.argv[2] if len(sys.argv) > 2 else "")
    if not check:
        print("usage: checkVantorData.py DATA_FOLDER " + "|".join(CHECKS), file=sys.stderr)
        sys.exit(2)
    try:
        check()
    except (RuntimeError, ET.ParseError, subprocess.TimeoutExpired) as error:
        Fail(str(error))
    for failure in FAILURES:
        print("FAILED: " + failure)
    sys.exit(1 if FAILURES else 0)
