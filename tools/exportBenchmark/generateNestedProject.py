#!/usr/bin/env python3
"""Writes a project of N entities in ten modules with nested regions, and the same tables and
foreign keys as a Graphviz ER graph.

Each module keeps about two fifths of its entities at its own level and spreads the rest over a
tree of regions up to three levels deep. Every entity has eight fields (an id, its foreign keys,
then plain columns); nearly every entity refers to one other entity and about one in seven to a
second one (about 1.1 associations an entity), most within its module. The same seed and size
always give the same files.

    generateNestedProject.py OUTPUT_FOLDER --entities N [--name NAME]
        writes NAME.maroka (one file, modules inline), NAME.dot and NAME.json (the counts and the
        tables with their foreign keys)
    generateNestedProject.py OUTPUT_FOLDER --sqlite N [--name NAME]
        writes NAME.sqlite, N tables with the same shape and their FOREIGN KEY clauses, and NAME.dot
"""

import argparse
import json
import os
import random
import sqlite3
import sys
from xml.sax.saxutils import escape, quoteattr

FORMAT_VERSION = "1.1.3.1584"
SEED = 20260412
MODULES = ["Sales", "Catalog", "Warehouse", "Accounting", "Billing", "Shipping", "Support", "Marketing", "Staff",
           "Reporting"]
NOUNS = ["Customer", "Order", "Invoice", "Product", "Category", "Supplier", "Shipment", "Payment", "Address",
         "Contract", "Employee", "Department", "Stock", "Discount", "Voucher", "Ledger", "Account", "Budget",
         "Refund", "Review", "Carrier", "Parcel", "Tariff", "Region", "Channel", "Campaign", "Ticket", "Report"]
QUALIFIERS = ["", "Line", "Item", "Entry", "History", "Detail", "Group", "Type", "Status", "Note", "Batch", "Rule"]
COLUMNS = [("displayName", "string", "VARCHAR(255)"), ("description", "text", "TEXT"),
           ("referenceNumber", "string", "VARCHAR(64)"), ("createdAt", "datetime", "DATETIME"),
           ("updatedAt", "datetime", "DATETIME"), ("statusCode", "smallint", "SMALLINT"),
           ("amountTotal", "decimal", "DECIMAL(12,2)"), ("isArchived", "boolean", "BOOLEAN")]
FIELDS_PER_ENTITY = 8
DIRECT_SHARE = 0.4


def lower_first(name):
    return name[0].lower() + name[1:]


class Region:
    def __init__(self, caption, depth):
        self.caption = caption
        self.depth = depth
        self.entities = []
        self.children = []


def region_tree(module, count, rng):
    """The regions of a module holding count entities: a forest up to three levels deep."""
    tops = max(1, count // 20)
    regions = []
    for t in range(tops):
        top = Region("%s area %d" % (module, t + 1), 1)
        regions.append(top)
        parent = top
        for depth in (2, 3):
            if rng.random() < (0.6 if depth == 2 else 0.4):
                child = Region("%s area %d.%d" % (module, t + 1, depth), depth)
                parent.children.append(child)
                regions.append(child)
                parent = child
            else:
                break
    return tops, regions


def build(total, rng):
    per_module = [total // len(MODULES) + (1 if i < total % len(MODULES) else 0) for i in range(len(MODULES))]
    serial = 0
    modules = []
    entities = []  # dicts: name, module, fks (target names)
    for module, count in zip(MODULES, per_module):
        names = []
        for _ in range(count):
            noun = NOUNS[serial % len(NOUNS)]
            qualifier = QUALIFIERS[(serial // len(NOUNS)) % len(QUALIFIERS)]
            suffix = serial // (len(NOUNS) * len(QUALIFIERS))
            names.append(module + noun + qualifier + (str(suffix + 1) if suffix else ""))
            serial += 1
        tops, regions = region_tree(module, count, rng)
        direct = count if count < 3 else max(1, int(round(count * DIRECT_SHARE)))
        order = list(names)
        rng.shuffle(order)
        at_module = order[:direct]
        rest = order[direct:]
        # Every region gets one entity first, the rest go anywhere.
        for i, name in enumerate(rest):
            target = regions[i] if i < len(regions) else rng.choice(regions)
            target.entities.append(name)
        modules.append({"name": module, "entities": [n for n in names if n in set(at_module)],
                        "regions": [r for r in regions if r.depth == 1]})
        for name in names:
            entities.append({"name": name, "module": module, "fks": []})
    by_module = {}
    for e in entities:
        by_module.setdefault(e["module"], []).append(e)
    for index, e in enumerate(entities):
        wanted = (1 if rng.random() < 0.95 else 0) + (1 if rng.random() < 0.15 else 0)
        for _ in range(wanted):
            pool = by_module[e["module"]] if rng.random() < 0.85 else entities
            for _attempt in range(8):
                target = rng.choice(pool)
                if target is not e and target["name"] not in e["fks"]:
                    e["fks"].append(target["name"])
                    break
    return modules, entities


def fk_field(target):
    return lower_first(target) + "Id"


def entity_xml(e, indent):
    pad = " " * indent
    lines = ['%s<entity name="%s" description=%s>' % (pad, e["name"], quoteattr("The %s records" % e["name"])),
             '%s  <field name="id" type="integer" primary="true" auto-increment="true" required="true"/>' % pad]
    for target in e["fks"]:
        lines.append('%s  <field name="%s" type="integer" required="true"/>' % (pad, fk_field(target)))
    for name, kind, _ in COLUMNS[:FIELDS_PER_ENTITY - 1 - len(e["fks"])]:
        lines.append('%s  <field name="%s" type="%s"/>' % (pad, name, kind))
    lines.append("%s</entity>" % pad)
    return lines


def region_xml(region, by_name, indent):
    pad = " " * indent
    lines = ['%s<region caption=%s>' % (pad, quoteattr(region.caption))]
    for name in region.entities:
        lines += entity_xml(by_name[name], indent + 2)
    for child in region.children:
        lines += region_xml(child, by_name, indent + 2)
    lines.append("%s</region>" % pad)
    return lines


def write_project(path, modules, entities):
    by_name = {e["name"]: e for e in entities}
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<maroka version="%s" orm="Doctrine2" name="Nested" description="Generated project with nested '
             'regions">' % FORMAT_VERSION]
    for m in modules:
        lines.append('  <module name="%s" namespace="\\Bench\\%s">' % (m["name"], m["name"]))
        for name in m["entities"]:
            lines += entity_xml(by_name[name], 4)
        for region in m["regions"]:
            lines += region_xml(region, by_name, 4)
        for e in entities:
            if e["module"] != m["name"]:
                continue
            for target in e["fks"]:
                t = by_name[target]
                to = target if t["module"] == m["name"] else "\\Bench\\%s\\%s" % (t["module"], target)
                lines.append('    <association from="%s" to=%s caption="refers to" owner-alias="%s" '
                             'inverse-alias="%sList" many-owner="true">'
                             % (e["name"], quoteattr(to), lower_first(target), lower_first(e["name"])))
                lines.append('      <association-field from="%s" to="id"/>' % fk_field(target))
                lines.append("    </association>")
        lines.append("  </module>")
    lines.append("</maroka>")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def write_dot(path, tables):
    """tables: (name, [(field, type)], [target names]). Tables as HTML-like labels in the
    diagram's own font and size, one edge per foreign key; one point a pixel."""
    lines = ["digraph er {",
             '  graph [dpi=72, fontname="Arial", fontsize=9];',
             '  node [shape=plaintext, fontname="Arial", fontsize=9];',
             '  edge [fontname="Arial", fontsize=9];']
    for name, fields, _ in tables:
        rows = "".join('<TR><TD ALIGN="LEFT">%s : %s</TD></TR>' % (escape(f), escape(t)) for f, t in fields)
        lines.append('  "%s" [label=<<TABLE BORDER="1" CELLBORDER="0" CELLSPACING="0" CELLPADDING="2">'
                     '<TR><TD BGCOLOR="#D2D2D2"><B>%s</B></TD></TR>%s</TABLE>>];' % (name, escape(name), rows))
    for name, _, targets in tables:
        for target in targets:
            lines.append('  "%s" -> "%s";' % (name, target))
    lines.append("}")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def fields_of(e):
    fields = [("id", "integer")] + [(fk_field(t), "integer") for t in e["fks"]]
    return fields + [(n, k) for n, k, _ in COLUMNS[:FIELDS_PER_ENTITY - len(fields)]]


def write_sqlite(path, entities):
    if os.path.exists(path):
        os.remove(path)
    connection = sqlite3.connect(path)
    for e in entities:
        columns = ["id INTEGER PRIMARY KEY"] + ['"%s" INTEGER NOT NULL' % fk_field(t) for t in e["fks"]]
        columns += ['"%s" %s' % (n, sql) for n, _, sql in COLUMNS[:FIELDS_PER_ENTITY - 1 - len(e["fks"])]]
        columns += ['FOREIGN KEY ("%s") REFERENCES "%s"(id)' % (fk_field(t), t) for t in e["fks"]]
        connection.execute('CREATE TABLE "%s" (%s)' % (e["name"], ", ".join(columns)))
    connection.commit()
    connection.close()


def main(argv):
    parser = argparse.ArgumentParser(description="Writes a generated project with nested regions and its ER graph.")
    parser.add_argument("output", help="folder to write into (made when missing)")
    kind = parser.add_mutually_exclusive_group(required=True)
    kind.add_argument("--entities", type=int, help="a project of N entities")
    kind.add_argument("--sqlite", type=int, help="a SQLite database of N tables")
    parser.add_argument("--name", help="file name without extension (default: nested-N or tables-N)")
    args = parser.parse_args(argv)
    count = args.entities if args.entities is not None else args.sqlite
    if count <= 0:
        parser.error("the size must be positive")
    rng = random.Random(SEED + count)
    modules, entities = build(count, rng)
    os.makedirs(args.output, exist_ok=True)
    name = args.name or ("nested-%d" % count if args.entities is not None else "tables-%d" % count)
    tables = [(e["name"], fields_of(e), e["fks"]) for e in entities]
    write_dot(os.path.join(args.output, name + ".dot"), tables)
    associations = sum(len(e["fks"]) for e in entities)
    if args.sqlite is not None:
        write_sqlite(os.path.join(args.output, name + ".sqlite"), entities)
        print("%s: %d tables, %d foreign keys" % (os.path.join(args.output, name + ".sqlite"), count, associations))
        return 0
    write_project(os.path.join(args.output, name + ".maroka"), modules, entities)

    def walk(region):
        yield region
        for child in region.children:
            yield from walk(child)

    regions = [r for m in modules for top in m["regions"] for r in walk(top)]
    summary = {"entities": count, "associations": associations, "modules": len(modules), "regions": len(regions),
               "depth": max((r.depth for r in regions), default=0), "tables": {n: t for n, _, t in tables}}
    with open(os.path.join(args.output, name + ".json"), "w", encoding="utf-8") as out:
        json.dump(summary, out, indent=1)
    print("%s: %d entities, %d associations, %d modules, %d regions up to %d deep"
          % (os.path.join(args.output, name + ".maroka"), count, associations, len(modules), len(regions),
             summary["depth"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
