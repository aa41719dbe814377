#!/usr/bin/env python3
"""Writes the benchmark project: a root file with four module files of 250 entities each.

Entities sit on a grid inside their module; most are associated with their right neighbour,
some with the one below and a fixed-seed share with an entity of another module. Every
sixteenth entity is an inheritance base with two children, and each module has a few
many-to-many relations. Entities, fields and associations carry ORM attributes; nothing
stores geometry. The same seed always gives the same files. The saver benchmark of
projectSaver_tests saves it in sizes of 100, 300 and 1,000 entities (--entities).

Usage: generateProject.py OUTPUT_FOLDER [--tenth | --entities N] [--name NAME]
"""

import argparse
import os
import random
import sys
from xml.sax.saxutils import quoteattr

FORMAT_VERSION = "1.1.3.1584"
SEED = 20261217
MODULES = ["Sales", "Catalog", "Warehouse", "Accounting"]
GRID_COLUMNS = 10

NOUNS = ["Customer", "Order", "Invoice", "Product", "Category", "Supplier", "Shipment", "Payment",
         "Address", "Contract", "Employee", "Department", "Warehouse", "Stock", "Discount", "Voucher",
         "Ledger", "Account", "Budget", "Refund", "Review", "Carrier", "Parcel", "Tariff", "Region",
         "Channel", "Campaign", "Subscription", "Ticket", "Report"]
QUALIFIERS = ["", "Line", "Item", "Entry", "History", "Detail", "Group", "Type", "Status", "Note",
              "Batch", "Rule", "Schedule", "Setting", "Snapshot"]
FIELDS = [
    ("displayName", 'type="string" size="255" required="true"'),
    ("description", 'type="text"'),
    ("referenceNumber", 'type="string" size="64" required="true" unique="true"'),
    ("createdAt", 'type="datetime" required="true"'),
    ("updatedAt", 'type="datetime"'),
    ("statusCode", 'type="smallint" required="true" default="0"'),
    ("amountTotal", 'type="decimal" size="12" scale="2"'),
    ("isArchived", 'type="boolean" required="true" default="false"'),
    ("externalIdentifier", 'type="guid"'),
    ("validUntil", 'type="date"'),
]
FIELDS_PER_ENTITY = 8


def entity_names(module, count):
    names, seen = [], set()
    index = 0
    while len(names) < count:
        noun = NOUNS[index % len(NOUNS)]
        qualifier = QUALIFIERS[(index // len(NOUNS)) % len(QUALIFIERS)]
        name = module + noun + qualifier
        serial = index // (len(NOUNS) * len(QUALIFIERS))
        if serial:
            name += str(serial + 1)
        if name not in seen:
            seen.add(name)
            names.append(name)
        index += 1
    return names


def snake(name):
    out = []
    for i, c in enumerate(name):
        if c.isupper() and i:
            out.append("_")
        out.append(c.lower())
    return "".join(out)


def build(entities_per_module, rng):
    """The model: per module its entities, associations, inheritance and many-to-many rows."""
    names = {m: entity_names(m, entities_per_module) for m in MODULES}
    model = {m: {"entities": {n: [] for n in names[m]}, "associations": [], "bases": {},
                 "children": {}, "manyToMany": []} for m in MODULES}

    def associate(module, source, target_module, target, caption):
        key = "%sId" % (target[0].lower() + target[1:])
        model[module]["entities"][source].append(key)
        to = target if target_module == module else "\\Bench\\%s\\%s" % (target_module, target)
        model[module]["associations"].append((source, to, key, caption))

    for m_index, module in enumerate(MODULES):
        entity_list = names[module]
        rows = (len(entity_list) + GRID_COLUMNS - 1) // GRID_COLUMNS
        for i, name in enumerate(entity_list):
            row, column = divmod(i, GRID_COLUMNS)
            if column + 1 < GRID_COLUMNS and i + 1 < len(entity_list):
                associate(module, name, module, entity_list[i + 1], "belongs to")
            if row + 1 < rows and i + GRID_COLUMNS < len(entity_list) and rng.random() < 0.25:
                associate(module, name, module, entity_list[i + GRID_COLUMNS], "refers to")
            if rng.random() < 0.15:
                other = MODULES[(m_index + 1 + rng.randrange(len(MODULES) - 1)) % len(MODULES)]
                associate(module, name, other, rng.choice(names[other]), "uses")
        # Inheritance: every sixteenth entity is a base of the next two.
        for i in range(0, len(entity_list) - 2, 16):
            base = entity_list[i]
            model[module]["bases"][base] = True
            for child in entity_list[i + 1:i + 3]:
                model[module]["children"][child] = base
        # Many-to-many: a join entity between two others, one in twenty-five.
        for i in range(5, len(entity_list) - 2, 25):
            join, left, right = entity_list[i], entity_list[i - 5], entity_list[i + 2]
            model[module]["manyToMany"].append((join, left, right))
    return model


def write_module(module, data, root):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>']
    if root:
        lines.append('<maroka version="%s" orm="Doctrine2" name="Bench" '
                     'description="Generated project for the export benchmark">' % FORMAT_VERSION)
    else:
        lines.append('<maroka version="%s" orm="Doctrine2">' % FORMAT_VERSION)
    lines.append('  <module name="%s" namespace="\\Bench\\%s" description=%s>'
                 % (module, module, quoteattr("Generated module " + module)))
    for name, keys in data["entities"].items():
        lines.append('    <entity name="%s" description=%s>' % (name, quoteattr("The %s records" % name)))
        lines.append('      <orm-attributes><attribute name="table" value="%s"/></orm-attributes>' % snake(name))
        lines.append('      <field name="id" type="integer" primary="true" auto-increment="true" required="true">')
        lines.append('        <orm-attributes><attribute name="column" value="id"/></orm-attributes>')
        lines.append('      </field>')
        fields = list(dict.fromkeys(keys))[:FIELDS_PER_ENTITY - 1]
        for key in fields:
            lines.append('      <field name="%s" type="integer">' % key)
            lines.append('        <orm-attributes><attribute name="column" value="%s"/></orm-attributes>' % snake(key))
            lines.append('      </field>')
        for field, attributes in FIELDS[:FIELDS_PER_ENTITY - 1 - len(fields)]:
            lines.append('      <field name="%s" %s>' % (field, attributes))
            lines.append('        <orm-attributes><attribute name="column" value="%s"/></orm-attributes>'
                         % snake(field))
            lines.append('      </field>')
        if name in data["bases"]:
            lines.append('      <inheritance-parent discriminator-field="statusCode" type="SINGLE_TABLE" '
                         'discriminator-value-base="%s"/>' % snake(name))
        if name in data["children"]:
            lines.append('      <inheritance-child derived-from="%s" discriminator-value="%s"/>'
                         % (data["children"][name], snake(name)))
        lines.append('    </entity>')
    for source, to, key, caption in data["associations"]:
        alias = to.rsplit("\\", 1)[-1]
        alias = alias[0].lower() + alias[1:]
        lines.append('    <association from="%s" to=%s caption="%s" owner-alias="%s" inverse-alias="%s" '
                     'many-owner="true">' % (source, quoteattr(to), caption, alias,
                                             source[0].lower() + source[1:] + "List"))
        lines.append('      <association-field from="%s" to="id"/>' % key)
        lines.append('      <orm-attributes><attribute name="fetch" value="LAZY"/></orm-attributes>')
        lines.append('    </association>')
    for join, left, right in data["manyToMany"]:
        lines.append('    <many-to-many mn-entity="%s">' % join)
        lines.append('      <many-to-many-entity name="%s" owning-side="true" alias="%sSet"/>'
                     % (left, right[0].lower() + right[1:]))
        lines.append('      <many-to-many-entity name="%s" owning-side="false"/>' % right)
        lines.append('    </many-to-many>')
    lines.append('  </module>')
    return lines


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the export benchmark's project files.")
    parser.add_argument("output", help="folder to write into (made when missing)")
    size = parser.add_mutually_exclusive_group()
    size.add_argument("--tenth", action="store_true", help="write a tenth of the project (25 entities a module)")
    size.add_argument("--entities", type=int, help="write N entities in all, N a multiple of %d" % len(MODULES))
    parser.add_argument("--name", default="gen", help="name of the root file, without .maroka")
    args = parser.parse_args(argv)
    per_module = 25 if args.tenth else 250
    if args.entities is not None:
        if args.entities <= 0 or args.entities % len(MODULES):
            parser.error("--entities must be a positive multiple of %d" % len(MODULES))
        per_module = args.entities // len(MODULES)
    model = build(per_module, random.Random(SEED))
    os.makedirs(args.output, exist_ok=True)
    root = write_module(MODULES[0], model[MODULES[0]], True)
    for module in MODULES[1:]:
        file_name = "%s-%s.module.xml" % (args.name, module.lower())
        with open(os.path.join(args.output, file_name), "w", encoding="utf-8") as out:
            out.write("\n".join(write_module(module, model[module], False) + ["</maroka>"]) + "\n")
        root.append('  <external-module storage-path="%s"/>' % file_name)
    root.append("</maroka>")
    with open(os.path.join(args.output, args.name + ".maroka"), "w", encoding="utf-8") as out:
        out.write("\n".join(root) + "\n")
    entities = sum(len(model[m]["entities"]) for m in MODULES)
    associations = sum(len(model[m]["associations"]) for m in MODULES)
    print("%s: %d entities, %d associations, %d many-to-many, %d inheritance children"
          % (os.path.join(args.output, args.name + ".maroka"), entities, associations,
             sum(len(model[m]["manyToMany"]) for m in MODULES), sum(len(model[m]["children"]) for m in MODULES)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
