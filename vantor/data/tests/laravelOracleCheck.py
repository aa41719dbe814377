#!/usr/bin/env python3
"""The Laravel import against Laravel itself (php-cli over Debian's php-laravel-framework and
php-illuminate-database, laravelOracle.php) on the fixture project; the import is read from the
project a session imported and saved (the session-services test program SAVER):

- per table, the columns that Laravel's own Blueprints recorded while the migrations' up() ran
  (create, add, rename and drop in file-name order): type, length, nullable, unsigned,
  autoIncrement, default, total and places equal the imported fields;
- the in-memory SQLite database after every up(): tables, not-null columns, primary keys, unique
  indexes and foreign keys (PRAGMA table_xinfo, index_list, foreign_key_list) equal the imported
  entities, flags and associations (those of pivot tables as many-to-many sides);
- per model, getTable(), getKeyName(), getIncrementing(), getKeyType() and every relation method: class, related model, keys, pivot
  table and morph columns equal the imported associations, many-to-many and polymorphs.

Foreign keys are compared with their ON DELETE action. Where the two disagree, both sides of the
entity are printed. Laravel runs the migrations through laravelNewer.php, which gives Debian's
Laravel 8 what later versions do on SQLite; the migrations it cannot run (a package Debian does not
ship, a table name from configuration) are printed, and the import must leave their changes out too.
The models it cannot load (a parent or trait of a package Debian does not ship) are printed and left
out: their relations without a foreign key are not compared. Of two models of one table, the
entity is the first's. What the import leaves out or adds by its rules (docs/import-laravel.md), the
model attributes of Laravel 13, which Laravel 8 does not read, and what the application's own
Laravel gives otherwise are listed per project below (LEFT_OUT, ADDED, NEWER, APPLICATION): written
from the sources.

Usage: laravelOracleCheck.py SAVER PROJECT...
"""
import json
import subprocess
import sys
from pathlib import Path

from importSaved import SavedProject

HERE = Path(__file__).resolve().parent
# Per project folder name: tables and relations ("Class::method()") the import leaves out, with the
# reason docs/import-laravel.md gives.
LEFT_OUT = {"laravel-wave": {
    "Wave\\ProfileKeyValue::profileKeyValue()": "a morphTo() on profile_key_value_id and _type, which no migration"
    " makes and no model names (the morphMany() naming keyvalue is in Wave\\Traits\\HasProfileKeyValues, not in"
    " the copy): its two fields, with a warning"}}
# Per project folder name: columns the import adds by its documented rules, with the reason: where a
# model's relation is on a column no migration creates (drawn on that column, with a warning), or
# in the first branch of a condition it does not decide (with a warning).
ADDED = {"koel": {("folders", "uploader_id"): "for the relation App\\Models\\Folder::uploader()"},
         "laravel-wave": {("roles", "team_id"): "in the first branch of ($teams || config('permission.testing')), a"
                          " condition on a configuration call; Laravel adds it only where one holds, and"
                          " config/permission.php gives teams false and no testing"},
         "laravel-akaunting": {
             **{(table, "created_by"): f"for the relation {model}::owner()" for table, model in (
                 ("settings", "App\\Models\\Setting\\Setting"), ("user_companies", "App\\Models\\Auth\\UserCompany"),
                 ("user_dashboards", "App\\Models\\Auth\\UserDashboard"), ("user_roles", "App\\Models\\Auth\\UserRole"))},
             **{(table, "company_id"): f"for the relation {model}::company()" for table, model in (
                 ("user_dashboards", "App\\Models\\Auth\\UserDashboard"), ("user_invitations", "App\\Models\\Auth\\UserInvitation"),
                 ("user_roles", "App\\Models\\Auth\\UserRole"))},
             # Over its own table as the pivot: the pivot key and the model's key, which the table lacks.
             ("user_dashboards", "user_dashboard_id"): "for the relation App\\Models\\Auth\\UserDashboard::dashboards()",
             ("user_dashboards", "id"): "for the relation App\\Models\\Auth\\UserDashboard::dashboards()"}}
# Per project folder name: column attributes the application's own Laravel gives otherwise than
# Laravel 8 here, as the import reads them, with the reason.
APPLICATION = {"laravel-akaunting": {
    ("users", "locale"): ({"default": "config('app.locale')"}, "the default is the locale of config/app.php, which the"
                          " copy does not hold (Laravel 8 here gives null): the import keeps the expression")}}
# Per project folder name and model: what Laravel 13's model attributes declare, from the sources.
NEWER = {"koel": {"App\\Models\\PodcastUserPivot": {"table": "podcast_user"}}}
SAVER, PROJECTS = sys.argv[1], [Path(p).resolve() for p in sys.argv[2:]]
FAILURES = []
REL = "Illuminate\\Database\\Eloquent\\Relations\\"


def Fail(entity, text, laravel, imported):
    FAILURES.append(f"{entity}: {text}\n  Laravel:  {laravel}\n  imported: {imported}")


def Oracle(project):
    run = subprocess.run(["php", str(HERE / "laravelOracle.php"), str(project)], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"Laravel's own run failed: {run.stderr}{run.stdout}")
    oracle = json.loads(run.stdout)
    # PHP writes an empty map as a list: a project without models.
    for key in ("tables", "models"):
        oracle[key] = oracle[key] or {}
    return oracle


def Attribute(element, name):
    for attribute in element.findall("orm-attributes/attribute"):
        if attribute.get("name") == name:
            return (attribute.text or "").strip()
    return None


def Name(name):
    return (name or "").lstrip("\\")


def ImportedModel(root):
    """{table: entity}, each entity {name, fields: {name: attributes}}; associations; many-to-many."""
    entities, tables = {}, {}
    for element in root.iter("entity"):
        fields = {f.get("name"): dict(f.attrib) for f in element.findall("field")}
        entity = {"name": Name(element.get("name")), "fields": fields, "table": Attribute(element, "table"),
                  "incrementing": Attribute(element, "incrementing"), "keyType": Attribute(element, "keyType")}
        entities[entity["name"]] = entity
        if entity["table"]:
            tables[entity["table"]] = entity
    associations = []
    for element in root.iter("association"):
        polymorph = element.find("association-polymorph")
        associations.append({
            "from": Name(element.get("from")), "to": Name(element.get("to")), "onDelete": Attribute(element, "onDelete"),
            "pairs": [(f.get("from"), f.get("to")) for f in element.findall("association-field")],
            "owner": element.get("owner-alias"), "inverse": element.get("inverse-alias"),
            "many": element.get("many-owner") != "false",
            "morph": dict(polymorph.attrib) if polymorph is not None else None})
    relations = []
    for element in root.iter("many-to-many"):
        polymorph = element.find("many-to-many-polymorph")
        sides = [{"name": Name(s.get("name")), "alias": s.get("alias"),
                  "pairs": [(f.get("from"), f.get("to")) for f in s.findall("many-to-many-field")]}
                 for s in element.findall("many-to-many-entity")]
        relations.append({"join": Name(element.get("mn-entity")), "sides": sides,
                          "morph": dict(polymorph.attrib) if polymorph is not None else None})
    return entities, tables, associations, relations


def ColumnNamed(table, name):
    """The name of the table's column called so in any letter case, as SQLite finds a column."""
    return next((c for c in table if c.lower() == name.lower()), name)


def Simulated(migrations):
    """The tables' columns as Laravel's Blueprints left them, by name, in order; a temporary table is
    gone when the migrations' connection ends."""
    tables = {}
    temporary = set()
    for migration in migrations:
        for blueprint in migration["blueprints"]:
            name = blueprint["table"]
            commands = blueprint["commands"]
            if any(c["name"] in ("drop", "dropIfExists") for c in commands):
                tables.pop(name, None)
                temporary.discard(name)
                continue
            renamed = [c["to"] for c in commands if c["name"] == "rename"]
            if renamed:
                tables[renamed[0]] = tables.pop(name)
                if name in temporary:
                    temporary.discard(name)
                    temporary.add(renamed[0])
                continue
            if any(c["name"] == "create" for c in commands):
                tables[name] = {}
                if blueprint.get("temporary"):
                    temporary.add(name)
                else:
                    temporary.discard(name)
            table = tables.setdefault(name, {})
            for column in blueprint["columns"]:
                table[column["name"]] = column
            for command in commands:
                if command["name"] == "dropColumn":
                    for column in command["columns"]:
                        table.pop(ColumnNamed(table, column), None)
                elif command["name"] == "renameColumn":
                    column = table.pop(ColumnNamed(table, command["from"]))
                    table[command["to"]] = dict(column, name=command["to"])
    for name in temporary:
        tables.pop(name, None)
    return tables


def Expected(column):
    """A Blueprint column in the terms of an imported field's attributes."""
    expected = {"type": column["type"]}
    size = column.get("length") if column.get("length") is not None else column.get("total")
    if size is not None:
        expected["size"] = str(size)
    if column.get("places") is not None:
        expected["scale"] = str(column["places"])
    default = column.get("default")
    if column.get("useCurrent"):
        default = {"expression": "CURRENT_TIMESTAMP"}
    if isinstance(default, dict):
        default = default["expression"]
    elif isinstance(default, bool):
        default = "true" if default else "false"
    if default is not None:
        expected["default"] = str(default)
    if column.get("allowed"):
        expected["enum-values"] = ",".join("'" + v.replace("'", "''") + "'" for v in column["allowed"])
    for flag, key in (("unsigned", "unsigned"), ("auto-increment", "autoIncrement")):
        if column.get(key):
            expected[flag] = "true"
    # A generated column is NOT NULL only where nullable(false) is called, as the grammars write it.
    generated = any(column.get(k) is not None for k in ("storedAs", "virtualAs", "storedAsJson", "virtualAsJson"))
    expected["nullable"] = column.get("nullable") is not False if generated else bool(column.get("nullable"))
    return expected


def Imported(field):
    keys = ("type", "size", "scale", "default", "enum-values", "unsigned", "auto-increment")
    imported = {k: field[k] for k in keys if k in field}
    imported["nullable"] = field.get("required") != "true"
    return imported


def PackageTables(oracle):
    """The tables a package's own migration (under vendor/, or absent from the copy) creates: the
    import, which does not read vendor/, draws only the columns the project's migrations add to them."""
    return {b["table"] for m in oracle["migrations"] if m.get("package") for b in m["blueprints"]
            if any(c["name"] == "create" for c in b["commands"])} | set(oracle.get("absentPackageTables", []))


def CheckBlueprints(oracle, tables, leftOut, added, application):
    packages = PackageTables(oracle)
    for name, columns in Simulated(oracle["migrations"]).items():
        entity = tables.get(name)
        if entity is None:
            if name not in leftOut:
                Fail(name, "table not imported", sorted(columns), None)
            continue
        # Of a package's table, the columns its own migration made (those the project's keys name)
        # have no Blueprint of the project.
        made = {c["name"] for c in oracle["tables"].get(name, {}).get("columns", [])} if name in packages else set()
        imported = {f: Imported(v) for f, v in entity["fields"].items()
                    if (name, f) not in added and (f in columns or f not in made)}
        laravel = {c: dict(Expected(v), **application.get((name, c), ({}, None))[0])
                   for c, v in columns.items() if name not in packages or c in imported}
        if laravel != imported:
            for column in sorted(set(laravel) | set(imported)):
                if laravel.get(column) != imported.get(column):
                    Fail(entity["name"], f"column {name}.{column}", laravel.get(column), imported.get(column))


def Action(action):
    """An ON DELETE action in lower case; none for NO ACTION, the default."""
    action = (action or "").strip().lower()
    return None if action in ("", "no action") else action


def Unchecked(oracle, entities, tables, association):
    """An association without a foreign key whose end is a model Laravel could not load (or one of its
    table): its relation is left out on both sides."""
    unloaded = {entities[c]["table"] for c in oracle.get("unloaded", {}) if c in entities}
    ends = {Name(tables[t]["name"]) for t in unloaded if t in tables} | set(oracle.get("unloaded", {}))
    return association["onDelete"] is None and (association["from"] in ends or association["to"] in ends)


def CheckDatabase(oracle, entities, tables, associations, relations, leftOut, added):
    # Laravel's own migrations table, which a schema dump holds, is no table of the model.
    database = {name: table for name, table in oracle["tables"].items() if name not in leftOut and name != "migrations"}
    packages = PackageTables(oracle)
    # A model whose table no migration creates is an entity without fields.
    imported = {name for name, entity in tables.items() if entity["fields"] or name in database}
    if set(database) != imported:
        Fail("(project)", "tables", sorted(database), sorted(imported))
    joins = {r["join"] for r in relations}
    for name, table in database.items():
        entity = tables.get(name)
        if entity is None:
            continue
        fields = entity["fields"]
        laravel = {c["name"]: {"required": bool(c["notnull"]), "primary": c["pk"] > 0} for c in table["columns"]
                   if name not in packages or c["name"] in fields}
        uniques = {i["columns"][0] for i in table["indexes"] if i["unique"] and len(i["columns"]) == 1}
        for column, flags in laravel.items():
            flags["unique"] = column in uniques and not flags["primary"]
        imported = {f: {"required": v.get("required") == "true", "primary": v.get("primary") == "true",
                        "unique": v.get("unique") == "true"} for f, v in fields.items() if (name, f) not in added}
        if laravel != imported:
            Fail(entity["name"], f"not-null, primary and unique columns of {name}", laravel, imported)
        # A pivot table's keys on its sides' columns are those sides (whose action the import does
        # not keep); its other keys are associations.
        sides = {(p[0], s["name"], p[1]) for r in relations if r["join"] == entity["name"] for s in r["sides"] for p in s["pairs"]}
        keys = sorted((k["from"], Name(tables[k["table"]]["name"]), k["to"],
                       None if (k["from"], Name(tables[k["table"]]["name"]), k["to"]) in sides else Action(k["on_delete"]))
                      for k in table["foreignKeys"])
        keyed = {k["from"] for k in table["foreignKeys"]}
        # A pivot model's own relation on a side's key is that side's foreign key.
        onSides = [side + (None,) for side in sides if side[0] in {k[0] for k in keys}]
        found = sorted(onSides + [key for key in
                       ((p[0], a["to"], p[1], Action(a["onDelete"])) for a in associations if a["from"] == entity["name"]
                        and a["morph"] is None for p in a["pairs"] if (name, p[0]) not in added
                        and not (p[0] not in keyed and Unchecked(oracle, entities, tables, a)))
                       if key not in onSides])
        if keys != found:
            Fail(entity["name"], f"foreign keys of {name}", keys, found)


def CheckModels(oracle, entities, tables, associations, relations, newer, leftOut):
    def EntityName(cls):
        """The entity of a model: its own, or of two models of one table the one the first names."""
        table = oracle["models"].get(cls, {}).get("table")
        first = Name(tables[table]["name"]) if cls not in entities and table in tables else cls
        return first if oracle["models"].get(first, {}).get("table") == table else cls

    for modelClass, model in oracle["models"].items():
        cls = modelClass
        model = dict(model, **newer.get(cls, {}))
        entity = entities.get(EntityName(cls))
        if entity is None:
            Fail(cls, "model not imported", model["table"], None)
            continue
        cls = entity["name"]
        if entity["table"] != model["table"]:
            Fail(cls, "table", model["table"], entity["table"])
        # Undeclared, the key increments and is an int, as Laravel's defaults have it.
        if (entity["incrementing"] or "true") != ("true" if model["incrementing"] else "false"):
            Fail(cls, "incrementing", model["incrementing"], entity["incrementing"])
        if (entity["keyType"] or "int") != model["keyType"]:
            Fail(cls, "keyType", model["keyType"], entity["keyType"])
        key = entity["fields"].get(model["key"])
        if model["key"] in {c["name"] for c in oracle["tables"].get(model["table"], {}).get("columns", [])}:
            if key is None or key.get("primary") != "true":
                Fail(cls, f"key {model['key']}", "primary", key)
        for method, relation in (model["relations"] or {}).items():
            if f"{modelClass}::{method}()" in leftOut:
                continue
            kind = relation["class"].replace(REL, "")
            related = EntityName(relation["related"])
            if kind == "BelongsTo":
                want = {"from": cls, "to": related, "pairs": [(relation["foreignKey"], relation["ownerKey"])],
                        "inverse": method}
            elif kind in ("HasOne", "HasMany"):
                want = {"from": related, "to": cls, "pairs": [(relation["foreignKey"], relation["localKey"])],
                        "owner": method, "many": kind == "HasMany"}
            elif kind in ("MorphOne", "MorphMany"):
                want = {"from": related, "to": cls, "pairs": [], "owner": method, "many": kind == "MorphMany",
                        "morph": {"id-field": relation["foreignKey"], "type-field": relation["morphType"],
                                  "id": relation["morphClass"]}}
            elif kind == "MorphTo":
                want = {"from": cls, "pairs": [], "inverse": method,
                        "morph": {"id-field": relation["foreignKey"], "type-field": relation["morphType"]}}
            elif kind in ("BelongsToMany", "MorphToMany"):
                want = None
                join = tables.get(relation["table"])
                # A side's alias names its own model: the method by which the other model reaches it.
                mine = {"name": cls, "pairs": [(relation["foreignPivotKey"], relation["parentKey"])]}
                other = {"name": related, "alias": method,
                         "pairs": [(relation["relatedPivotKey"], relation["relatedKey"])]}
                match = [r for r in relations if join and r["join"] == join["name"]
                         and any(all(s.get(k) == v for k, v in mine.items()) for s in r["sides"])
                         and any(all(s.get(k) == v for k, v in other.items()) for s in r["sides"])]
                if kind == "MorphToMany":
                    match = [r for r in match if r["morph"] and r["morph"].get("type-field") == relation["morphType"]
                             and r["morph"].get("id") == relation["morphClass"]]
                if len(match) != 1:
                    Fail(cls, f"{kind} {method}()", relation, [r for r in relations if join and r["join"] == join["name"]])
                continue
            else:
                continue
            found = [a for a in associations
                     if all((a.get(k) == v if k != "morph" else all(a["morph"] and a["morph"].get(x) == y
                                                                     for x, y in v.items()))
                            for k, v in want.items())]
            if not found:
                Fail(cls, f"{kind} {method}()", relation,
                     [a for a in associations if cls in (a["from"], a["to"])])


def Main():
    for project in PROJECTS:
        oracle = Oracle(project)
        entities, tables, associations, relations = ImportedModel(SavedProject(SAVER, "Laravel", project))
        before = len(FAILURES)
        leftOut = LEFT_OUT.get(project.name, {})
        for dump in oracle.get("dumps", []):
            if dump.get("failure"):
                Fail(dump["file"], "Laravel could not load the schema dump", dump["failure"][:200], None)
        for table in sorted(PackageTables(oracle)):
            print(f"{project.name}: table {table} of a package: only the columns the project's migrations add are compared")
        for migration in oracle["migrations"]:
            if migration.get("failure"):
                print(f"{project.name}: Laravel could not run {migration['file']}: {migration['failure'][:200]}")
        for cls, missing in sorted(oracle.get("unloaded", {}).items()):
            print(f"{project.name}: Laravel could not load {cls} (needs {', '.join(missing)}): left out")
        for table, reason in leftOut.items():
            print(f"{project.name}: {table} left out: {reason}")
        for (table, column), (attributes, reason) in APPLICATION.get(project.name, {}).items():
            print(f"{project.name}: column {table}.{column} {attributes} on the application's Laravel: {reason}")
        added = ADDED.get(project.name, {})
        for (table, column), reason in added.items():
            print(f"{project.name}: column {table}.{column} added {reason}")
            if column not in tables.get(table, {}).get("fields", {}):
                Fail(table, f"column {column} added {reason} not drawn", None, None)
        CheckBlueprints(oracle, tables, leftOut, added, APPLICATION.get(project.name, {}))
        CheckDatabase(oracle, entities, tables, associations, relations, leftOut, added)
        CheckModels(oracle, entities, tables, associations, relations, NEWER.get(project.name, {}), leftOut)
        relationCount = sum(len(m["relations"] or {}) for m in oracle["models"].values())
        if len(FAILURES) == before:
            print(f"{project.name}: Laravel and the import agree: {len(oracle['tables'])} tables, "
                  f"{len(oracle['models'])} models, {relationCount} relations")
        else:
            FAILURES[before:] = [f"{project.name}: {f}" for f in FAILURES[before:]]
    if FAILURES:
        print("\n".join("FAIL: " + f for f in FAILURES))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(Main())
