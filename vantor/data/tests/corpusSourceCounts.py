"""Counts of a corpus folder read from its sources, not from the import, for corpusRoad.py.

Propel: the schema files (names ending in schema.xml, any case, in path order; empty files left
out); a table is an entity unless an earlier file's table has its class (the database's namespace,
or the first namespace a database of the same name gives, then the table's, before its phpName or
camelised name); each single-table inheritance entry naming another class is an entity and an
inheritance, as is each concrete_inheritance behaviour; a crossRef table with two foreign keys is a
many-to-many, every other foreign key an association.

Doctrine 1: see DoctrineCounts; MongoDB ODM: see MongoDbOdmCounts (the number of entities only).
"""
import re
import xml.etree.ElementTree as ET
from pathlib import Path

import yaml

SKIPPED = ("vendor", "var", "cache", "node_modules")


def Camelised(name):
    return "".join(part[:1].upper() + part[1:] for part in name.split("_"))


def PropelCounts(folder):
    folder = Path(folder)
    files = sorted(p for p in folder.rglob("*") if p.is_file() and p.name.lower().endswith("schema.xml")
                   and p.stat().st_size and not any(part in SKIPPED or part.startswith(".")
                                                    for part in p.relative_to(folder).parts))
    databases = []
    for path in files:
        root = ET.parse(path).getroot()
        databases += [(path, db) for db in ([root] if root.tag == "database" else root.findall("database"))]
    namespaces = {}
    for _, db in databases:
        if db.get("namespace"):
            namespaces.setdefault(db.get("name"), db.get("namespace"))
    classes = set()
    counts = {"entities": 0, "associations": 0, "many-to-many": 0, "inheritance": 0}
    for _, db in databases:
        namespace = namespaces.get(db.get("name"), "")
        for table in db.findall("table"):
            own = table.get("namespace")
            space = own if own and (own.startswith("\\") or not namespace) else "\\".join(n for n in (namespace, own) if n)
            name = table.get("phpName") or Camelised(table.get("name"))
            if (space.strip("\\"), name) in classes:
                continue
            classes.add((space.strip("\\"), name))
            counts["entities"] += 1
            keys = table.findall("foreign-key")
            if table.get("isCrossRef") == "true" and len(keys) == 2:
                counts["many-to-many"] += 1
            else:
                counts["associations"] += len(keys)
            for column in table.findall("column"):
                children = sum(1 for entry in column.findall("inheritance") if entry.get("class") != name)
                counts["entities"] += children
                counts["inheritance"] += children
            counts["inheritance"] += sum(1 for b in table.findall("behavior") if b.get("name") == "concrete_inheritance")
    return counts


def Tableized(name):
    return re.sub(r"(?<!^)([A-Z])", r"_\1", name).lower()


def DoctrineCounts(folder):
    """Doctrine 1: the YAML files' top-level entries with columns, relations, inheritance, tableName
    or actAs are the models (one per name); each inheritance with extends is an inheritance; a
    relation with refClass is a many-to-many of its pair of models, every other one an association
    of its two ends' columns (local, default the class tableized with _id; foreign, default id), a
    key declared on both models counting once; an I18n behaviour adds its translation model
    (className, default <Model>Translation, unless a model of that name is declared) and its
    association to the model."""
    folder = Path(folder)
    files = sorted(p for p in folder.rglob("*") if p.is_file() and p.suffix in (".yml", ".yaml")
                   and not any(part in SKIPPED or part.startswith(".") for part in p.relative_to(folder).parts))
    models = {}
    for path in files:
        document = yaml.safe_load(path.read_text())
        if isinstance(document, dict):
            for name, entry in document.items():
                if isinstance(entry, dict) and any(k in entry for k in ("columns", "relations", "inheritance", "tableName", "actAs")):
                    models.setdefault(name, []).append(entry)
    inheritance, manyToMany, associations = 0, set(), set()
    translations = set()
    for name, entries in models.items():
        for entry in entries:
            acts = entry.get("actAs") or {}
            if "I18n" in acts:
                options = acts.get("I18n") if isinstance(acts, dict) else None
                translation = str((options or {}).get("className", "%CLASS%Translation")).replace("%CLASS%", name)
                if translation not in models:
                    translations.add(translation)
                    associations.add(frozenset(((translation, "id"), (name, "id"))))
    for name, entries in models.items():
        inheritance += any(isinstance(e.get("inheritance"), dict) and e["inheritance"].get("extends") for e in entries)
        for entry in entries:
            for alias, relation in (entry.get("relations") or {}).items():
                relation = relation or {}
                target = relation.get("class", alias)
                if relation.get("refClass"):
                    manyToMany.add((relation["refClass"], frozenset((name, target))))
                else:
                    associations.add(frozenset(((name, str(relation.get("local", Tableized(target) + "_id"))),
                                                (target, str(relation.get("foreign", "id"))))))
    return {"entities": len(models) + len(translations), "associations": len(associations), "many-to-many": len(manyToMany),
            "inheritance": inheritance}


ODM_KINDS = ("Document", "EmbeddedDocument", "QueryResultDocument", "View", "File")
ODM_XML_KINDS = ("document", "embedded-document", "query-result-document", "view", "gridfs-file")


def MongoDbOdmCounts(folder):
    """MongoDB ODM: the classes whose doc block or attributes right above their class line carry a
    document, embedded document, query result, view or GridFS file marker (mapped superclasses are no
    entity), and the classes the XML mapping files map so, each class once."""
    folder = Path(folder)
    classes = set()
    marks = re.compile(r"((?:/\*\*(?:(?!\*/).)*\*/\s*|#\[[^\]]*(?:\][^\]]*)*?\]\s*)+)"
                       r"(?:(?:abstract|final|readonly)\s+)*class\s+(\w+)", re.S)
    kind = re.compile(r"(?:@|#\[|,\s*)(?:ODM\\|MongoDB\\)?(" + "|".join(ODM_KINDS) + r")\b(?!\\)")
    for path in sorted(folder.rglob("*.php")):
        text = path.read_text(errors="replace")
        namespace = re.search(r"^namespace\s+([^;{\s]+)\s*[;{]", text, re.M)
        for found in marks.finditer(text):
            if kind.search(found.group(1)):
                classes.add((namespace.group(1) + "\\" if namespace else "") + found.group(2))
    for path in sorted(folder.rglob("*.xml")):
        root = ET.parse(path).getroot()
        for element in root:
            if element.tag.split("}")[-1] in ODM_XML_KINDS:
                classes.add(element.get("name", "").lstrip("\\"))
    return {"entities": len(classes)}


READERS = {"propel": PropelCounts, "doctrine": DoctrineCounts, "mongodbodm": MongoDbOdmCounts}
