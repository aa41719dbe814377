"""Counts of a corpus folder read from its sources, not from the import, for corpusRoad.py.

Propel: the schema files (names ending in schema.xml, any case, in path order; empty files left
out); a table is an entity unless an earlier file's table has its class (the database's namespace,
or the first namespace a database of the same name gives, then the table's, before its phpName or
camelised name); each single-table inheritance entry naming another class is an entity and an
inheritance, as is each concrete_inheritance behaviour; a crossRef table with two foreign keys is a
many-to-many, every other foreign key an association.
"""
import xml.etree.ElementTree as ET
from pathlib import Path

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


READERS = {"propel": PropelCounts}
