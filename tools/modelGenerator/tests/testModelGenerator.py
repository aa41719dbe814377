#!/usr/bin/env python3
"""Tests of the model generator: faulty descriptions are refused with their line, the real
description gives deterministic output, and only changed files are rewritten."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.dirname(HERE)
GENERATOR = os.path.join(TOOL, "modelGenerator.py")
SCHEMA = os.path.join(TOOL, "schema.yaml")

sys.path.insert(0, TOOL)
import modelGenerator  # noqa: E402

# A valid two-table description; the faulty cases below each change one line of it.
BASE = textwrap.dedent("""\
    modules:
      - module: M
        folder: out/m
        tables:
          - table: Parent
            columns:
              - {name: id, class: Id, type: integer, size: -1, default: "(NULL)", nullable: false, pk: true, fk: false, text: false, auto: true, cs: false}
              - {name: name, class: Name, type: string, size: 255, default: "(NULL)", nullable: false, pk: false, fk: false, text: true, auto: false, cs: false}
            foreign_keys: []
            aliases:
              - {class: Children, name: children, follows: Child.Parent, to_owner: true, cascade_remove: true, set_null: false, many: true}
            indexes:
              - {name: Name, unique: true, columns: [name]}
          - table: Child
            columns:
              - {name: id, class: Id, type: integer, size: -1, default: "(NULL)", nullable: false, pk: true, fk: false, text: false, auto: true, cs: false}
              - {name: parent_id, class: ParentId, type: integer, size: -1, default: "(NULL)", nullable: true, pk: false, fk: true, text: false, auto: false, cs: true}
            foreign_keys:
              - {name: Parent, column: parent_id, target: Parent, required: false, on_delete: "SET NULL", deferred: false}
            aliases:
              - {class: Parent, name: Parent, follows: Child.Parent, to_owner: false, cascade_remove: false, set_null: false, many: false}
            indexes: []
    """)


def replace_line(text, number, new):
    lines = text.split("\n")
    lines[number - 1] = new
    return "\n".join(lines)


def insert_after(text, number, new):
    lines = text.split("\n")
    lines.insert(number, new)
    return "\n".join(lines)


COL_NAME = '          - {name: name, class: Name, type: string, size: 255, default: "(NULL)", nullable: false, pk: false, fk: false, text: true, auto: false, cs: false}'
FK = '          - {name: Parent, column: parent_id, target: Parent, required: false, on_delete: "SET NULL", deferred: false}'
ALIAS_INV = '          - {class: Parent, name: Parent, follows: Child.Parent, to_owner: false, cascade_remove: false, set_null: false, many: false}'

# (case, faulty description, line refused, part of the message)
FAULTY = [
    ("missing table", replace_line(BASE, 19, FK.replace("target: Parent", "target: Parent2")), 19,
     "missing table 'Parent2'"),
    ("missing key column", replace_line(BASE, 19, FK.replace("column: parent_id", "column: mother_id")), 19,
     "missing column 'mother_id'"),
    ("missing index column", replace_line(BASE, 13, "          - {name: Name, unique: true, columns: [name, code]}"), 13,
     "missing column 'code'"),
    ("missing foreign key", replace_line(BASE, 11, "          - {class: Children, name: children, follows: Child.Mother, to_owner: true, cascade_remove: true, set_null: false, many: true}"), 11,
     "missing foreign key 'Mother'"),
    ("alias of a missing table", replace_line(BASE, 21, ALIAS_INV.replace("Child.Parent", "Nobody.Parent")), 21,
     "missing table 'Nobody'"),
    ("repeated column", insert_after(BASE, 8, COL_NAME.replace("class: Name", "class: Name2")), 9,
     "column 'name' repeated in table 'Parent' (first on line 8)"),
    ("repeated column class", insert_after(BASE, 8, COL_NAME.replace("name: name", "name: title")), 9,
     "class 'Name' repeated"),
    ("repeated table", BASE.replace("table: Child", "table: Parent"), 14, "table 'Parent' repeated"),
    ("repeated foreign key", insert_after(BASE, 19, FK.replace("column: parent_id", "column: id")), 20,
     "foreign key 'Parent' repeated"),
    ("repeated index", insert_after(BASE, 13, "          - {name: Name, unique: false, columns: [id]}"), 14,
     "index 'Name' repeated"),
    ("repeated alias name", insert_after(BASE, 21, ALIAS_INV.replace("class: Parent", "class: Other")), 22,
     "alias 'Parent' repeated in table 'Child' (aliases) (first on line 21)"),
    ("repeated key in a mapping", replace_line(BASE, 8, COL_NAME.replace("pk: false", "pk: false, pk: true")), 8,
     "key 'pk' repeated"),
    ("unknown key", replace_line(BASE, 8, COL_NAME.replace("cs: false", "cs: false, colour: red")), 8,
     "unknown key 'colour'"),
    ("missing key", replace_line(BASE, 8, COL_NAME.replace(", cs: false", "")), 8, "lacks 'cs'"),
    ("wrong value type", replace_line(BASE, 8, COL_NAME.replace("size: 255", "size: big")), 8,
     "'size' must be an integer"),
    ("unknown SQL type", replace_line(BASE, 8, COL_NAME.replace("type: string", "type: varchar")), 8,
     "unknown type 'varchar'"),
    ("alias on the wrong table", replace_line(BASE, 11, "          - {class: Children, name: children, follows: Child.Parent, to_owner: false, cascade_remove: true, set_null: false, many: false}"), 11,
     "must be declared on table 'Child'"),
    ("foreign key without to-inverse alias", BASE.replace(ALIAS_INV, "").replace("        aliases:\n\n", "        aliases: []\n"), 19,
     "has no to-inverse alias"),
    ("key column not marked", replace_line(BASE, 17, '          - {name: parent_id, class: ParentId, type: integer, size: -1, default: "(NULL)", nullable: true, pk: false, fk: false, text: false, auto: false, cs: true}'), 19,
     "not marked as foreign-key column"),
    ("required key over a nullable column", replace_line(BASE, 19, FK.replace("required: false", "required: true")), 19,
     "required but its column allows null"),
    ("broken YAML", replace_line(BASE, 8, "          - {name: name, class: [Name"), 9, "not valid YAML"),
    ("unknown value type", replace_line(BASE, 8, COL_NAME.replace("cs: false", "cs: false, value: float")), 8,
     "unknown value type 'float'"),
    ("link kind on a to-inverse alias", replace_line(BASE, 21, ALIAS_INV.replace("many: false", "many: false, link: list")),
     21, "'link' is list or back"),
    ("mapper against the link", replace_line(BASE, 21, ALIAS_INV.replace("many: false", "many: false, mapper: 2WO2O")),
     21, "names the mapper 2WO2O, its link needs 2WO2M"),
    ("cycle refusal on a link to another table",
     replace_line(BASE, 21, ALIAS_INV.replace("many: false", "many: false, refuse_cycles: true")), 21,
     "'refuse_cycles' is for a link of a table to itself"),
    ("cycle refusal on a to-owner alias",
     replace_line(BASE, 11, "          - {class: Children, name: children, follows: Child.Parent, to_owner: true, cascade_remove: true, set_null: false, many: true, refuse_cycles: true}"), 11,
     "'refuse_cycles' is on a to-inverse alias"),
    ("holder order missing an alias", insert_after(BASE, 5, "        holders: [Nobody]"), 5,
     "holders of table 'Parent' must name each of its aliases once"),
]


def run(*args):
    return subprocess.run([sys.executable, GENERATOR] + list(args), capture_output=True, text=True)


class FaultyDescriptions(unittest.TestCase):
    def test_base_is_valid(self):
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "schema.yaml")
            with open(path, "w") as f:
                f.write(BASE)
            result = run(path, "--check")
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_faulty_descriptions_are_refused_with_their_line(self):
        with tempfile.TemporaryDirectory() as d:
            for case, text, line, message in FAULTY:
                with self.subTest(case):
                    path = os.path.join(d, "schema.yaml")
                    with open(path, "w") as f:
                        f.write(text)
                    out = os.path.join(d, "out")
                    result = run(path, out)
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn("%s:%d: " % (path, line), result.stderr)
                    self.assertIn(message, result.stderr)
                    self.assertFalse(os.path.exists(out), "nothing is written for a faulty description")

    def test_missing_description_is_named(self):
        result = run("/nonexistent/schema.yaml", "--check")
        self.assertEqual(result.returncode, 1)
        self.assertIn("/nonexistent/schema.yaml", result.stderr)


class RealDescription(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.schema = modelGenerator.load(SCHEMA)

    def test_totals(self):
        tables = [t for m in self.schema.modules for t in m.tables]
        fks = [f for t in tables for f in t.foreign_keys]
        self.assertEqual([m.name for m in self.schema.modules],
                         ["OrmAttribute", "ProjectModelInternals", "ApplicationConfiguration",
                          "ProjectConfiguration", "ProjectModel"])
        self.assertEqual(len(tables), 43)
        self.assertEqual(sum(len(t.columns) for t in tables), 482)
        self.assertEqual(sum(len(t.indexes) for t in tables), 58)
        self.assertEqual(len(fks), 111)
        self.assertEqual(sum(len(t.aliases) for t in tables), 178)
        self.assertEqual(sum(1 for f in fks if f.owner_alias is not None), 67)
        self.assertEqual(len(modelGenerator.registration_order(self.schema)), 877)

    def test_modules_count_aliases_with_their_foreign_keys(self):
        # module: tables, columns, indexes, foreign keys, aliases
        expected = {
            "OrmAttribute": (2, 21, 1, 7, 10),
            "ProjectModelInternals": (3, 13, 0, 1, 2),
            "ApplicationConfiguration": (6, 26, 6, 4, 8),
            "ProjectConfiguration": (10, 47, 8, 11, 20),
            "ProjectModel": (22, 375, 43, 88, 138),
        }
        for m in self.schema.modules:
            fks = [f for t in m.tables for f in t.foreign_keys]
            aliases = sum((f.owner_alias is not None) + 1 for f in fks)
            got = (len(m.tables), sum(len(t.columns) for t in m.tables), sum(len(t.indexes) for t in m.tables),
                   len(fks), aliases)
            self.assertEqual(got, expected[m.name], m.name)

    def test_on_delete_rules_of_the_project_model(self):
        pm = [m for m in self.schema.modules if m.name == "ProjectModel"][0]
        fks = [f for t in pm.tables for f in t.foreign_keys]
        rules = {r: sum(1 for f in fks if f.on_delete == r) for r in ("CASCADE", "SET NULL", "")}
        self.assertEqual(rules, {"CASCADE": 59, "SET NULL": 21, "": 8})
        # configuration and attribute rows never delete model rows
        for f in fks:
            if f.target.name in ("Attribute", "ImportExportFormat", "InheritanceType"):
                self.assertEqual(f.on_delete, "SET NULL", "%s.%s" % (f.table.name, f.name))
        deferred = sorted("%s.%s" % (f.table.name, f.name) for t in self.schema.tables.values()
                          for f in t.foreign_keys if f.deferred)
        self.assertEqual(deferred, ["Attribute.ParentAttribute", "Region.OwnerRegion"])

    def test_link_kinds_mappers_and_holder_order(self):
        t = self.schema.tables
        kinds = {}
        for tb in t.values():
            for a in tb.holders:
                kind = a.mapper if not a.to_owner else a.link
                kinds[kind] = kinds.get(kind, 0) + 1
        self.assertEqual(kinds, {"1WO": 44, "2WO2M": 61, "2WO2O": 6, "list": 61, "back": 6})
        self.assertEqual([a.cls for a in t["ProjectCfg"].back_links], ["OwnerProject"])
        self.assertEqual(t["Project"].to_one[0].mapper, "2WO2O")
        self.assertEqual(t["ProjectCfg"].to_one[0].mapper, "1WO")
        entity = [a.cls for a in t["Entity"].holders]
        self.assertEqual(entity[15:17], ["InheritanceParent", "InheritanceChild"])
        self.assertEqual(len(entity), 19)
        self.assertEqual([c.name for tb in t.values() for c in tb.columns if c.transient].count("tmpModifiedFlag"), 1)
        self.assertEqual(t["UndoRedoState"].column_by_name["transactionId"].value, "double")
        self.assertEqual(t["Association"].column_by_name["parentRequired"].value, "CBool")
        refusing = ["%s.%s" % (tb.name, a.cls) for tb in t.values() for a in tb.aliases if a.refuse_cycles]
        self.assertEqual(refusing, ["Region.OwnerRegion"])

    def test_exceptions_of_the_tables(self):
        t = self.schema.tables
        lower = [a.name for m in self.schema.modules if m.name == "ProjectModel"
                 for tb in m.tables for a in tb.aliases if a.name[0].islower()]
        self.assertEqual(len(lower), 14)
        poly = t["AssociationPolymorph"].column_by_name
        self.assertTrue(poly["uid"].null and poly["tmpDirtyFlag"].null and poly["uuid"].null)
        self.assertEqual(poly["tmpDirtyFlag"].default, "(NULL)")
        self.assertEqual(t["AssociationPolymorph"].indexes, [])
        self.assertEqual(t["Entity"].column_by_name["tmpDirtyFlag"].default, "0")
        state = t["UndoRedoState"].column_by_name
        self.assertEqual((state["projectId"].pk, state["projectId"].auto), (True, False))
        self.assertEqual(state["transactionId"].type, "double")
        for name in ("DeletedObject", "UndoRedoAction", "UndoRedoState"):
            self.assertTrue(all(c.cs for c in t[name].columns), name)
        ids = [tb.column_by_name["id"] for tb in t.values() if "id" in tb.column_by_name]
        self.assertEqual(len(ids), 42)
        self.assertTrue(all(c.auto for c in ids), "every id is auto-increment, MvcWithOrm's too")
        module_index = [ix for ix in t["Module"].indexes if ix.name == "NameAndProject"][0]
        self.assertEqual([c.name for c in module_index.columns], ["name", "ownerProject_id"])
        mtm = [ix for ix in t["ManyToManyAssociation"].indexes if ix.name == "OwnerInverseManyEntity"][0]
        self.assertEqual([c.name for c in mtm.columns], ["ownerEntity_id", "inverseEntity_id", "manyToManyEntity_id"])
        detach = [(tb.name, a.name) for tb in t.values() for a in tb.aliases if a.set_null]
        self.assertEqual(detach, [("Field", "InheritanceDiscriminator")])

    def test_registration_order(self):
        order = modelGenerator.registration_order(self.schema)
        self.assertEqual(order[:4], ["OrmModel::OrmAttribute", "OrmModel::OrmAttribute::Attribute",
                                     "OrmModel::OrmAttribute::Attribute::Id",
                                     "OrmModel::OrmAttribute::Attribute::Key"])
        links = order.index("OrmModel::OrmAttribute::Attribute::OwnerAssociations::ParentAttribute")
        self.assertEqual(order[links:links + 6], [
            "OrmModel::OrmAttribute::Attribute::OwnerAssociations::ParentAttribute",
            "OrmModel::OrmAttribute::Attribute::Associations::ChildAttributes",
            "OrmModel::OrmAttribute::Attribute::Associations::ParentAttribute",
            "OrmModel::OrmAttribute::Attribute::OwnerAssociations::AttributeType",
            "OrmModel::OrmAttribute::AttributeType::Associations::Attributes",
            "OrmModel::OrmAttribute::Attribute::Associations::AttributeType"])
        # every table, column and index comes before the first foreign key
        self.assertTrue(all("Associations::" not in s for s in order[:links]))
        self.assertEqual(len(order), len(set(order)))

    def test_many_to_many_field_pairs_have_no_handle_typedef(self):
        rendered = modelGenerator.render(self.schema)
        handles = rendered["EditorBase/OrmModel/ormModelHandles.h"]
        self.assertNotIn("XManyToManyAssociationField", handles)
        self.assertIn("    XManyToManyAssociationEntity;\n", handles)
        self.assertIn("    XManyToManyAssociationEntityArray;\n", handles)
        # no generated file names the missing handles; their signatures spell the types out
        for path, text in rendered.items():
            self.assertNotIn("XManyToManyAssociationField", text, path)
        self.assertIn("Velkor::SmartObject3::CSingleContainer<OrmModel::CManyToManyAssociationField, ",
                      rendered["EditorOrm/OrmModel/projectModel/CManyToManyAssociationFieldBaseRepository.h"])

    def test_output_is_deterministic_and_only_changed_files_are_rewritten(self):
        with tempfile.TemporaryDirectory() as d:
            first, second = os.path.join(d, "a"), os.path.join(d, "b")
            for out in (first, second):
                result = run(SCHEMA, out)
                self.assertEqual(result.returncode, 0, result.stderr)
            listed = run(SCHEMA, first, "--list").stdout.split()
            written = sorted(os.path.join(r, f) for r, _, fs in os.walk(first) for f in fs)
            self.assertEqual(sorted(listed), written)
            # maps: two files a table and a module, two of the complete model; objects: four files a
            # table, the handles, the holders and the factory's header and source
            self.assertEqual(len(listed), 2 * 43 + 2 * 5 + 2 + 4 * 43 + 4)
            for path in listed:
                with open(path, "rb") as a, open(path.replace(first, second, 1), "rb") as b:
                    self.assertEqual(a.read(), b.read(), path)
            stamps = {p: os.stat(p).st_mtime_ns for p in listed}
            os.utime(listed[0], ns=(1, 1))
            stamps[listed[0]] = 1
            self.assertEqual(run(SCHEMA, first).returncode, 0)
            self.assertEqual({p: os.stat(p).st_mtime_ns for p in listed}, stamps)
            # a changed file is rewritten, the others stay
            victim = [p for p in listed if p.endswith("projectModel/Region.cpp")][0]
            with open(victim, "w") as f:
                f.write("edited")
            self.assertEqual(modelGenerator.write(first, modelGenerator.render(self.schema)),
                             ["EditorOrm/OrmModel/projectModel/Region.cpp"])


if __name__ == "__main__":
    unittest.main()
