#!/usr/bin/env python3
"""Generates the schema map classes of the model store from one YAML description.

    modelGenerator.py SCHEMA OUTDIR            write the generated files (only changed ones)
    modelGenerator.py SCHEMA OUTDIR --list     print the files it would write, one a line
    modelGenerator.py SCHEMA --check           validate only

A faulty description is refused with "FILE:LINE: message" on stderr and exit status 1.
"""

import os
import re
import string
import sys

import yaml

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelObjects  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
TEMPLATES = os.path.join(HERE, "templates")

SQL_TYPES = ("integer", "string", "text", "bool", "tribool", "double")
# The value type of a column's holder, by SQL type, and the value types a column may name.
VALUE_TYPES = {"integer": "int", "string": "XString", "text": "XString", "bool": "bool", "tribool": "CBool",
               "double": "double"}
# Columns that take no part in undo/redo snapshots, unless the column says otherwise.
TRANSIENT_COLUMNS = ("tmpDirtyFlag", "tmpModifiedFlag")
# Holder kinds of a to-owner alias, and the mappers of a to-one link.
LINK_KINDS = ("list", "back")
MAPPERS = ("1WO", "2WO2M", "2WO2O")
ON_DELETE = ("", "CASCADE", "SET NULL")
IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class SchemaError(Exception):
    def __init__(self, path, line, message):
        super().__init__("%s:%d: %s" % (path, line, message))


class _Loader(yaml.SafeLoader):
    """Keeps the line of every mapping and refuses repeated keys."""


def _construct_mapping(loader, node, deep=False):
    seen = {}
    for key_node, _ in node.value:
        key = loader.construct_object(key_node, deep=deep)
        if key in seen:
            raise SchemaError(loader.name, key_node.start_mark.line + 1,
                              "key '%s' repeated (first on line %d)" % (key, seen[key]))
        seen[key] = key_node.start_mark.line + 1
    mapping = loader.construct_mapping(node, deep=True)
    return Node(mapping, node.start_mark.line + 1)


_Loader.add_constructor(yaml.resolver.BaseResolver.DEFAULT_MAPPING_TAG, _construct_mapping)


class Node(dict):
    def __init__(self, mapping, line):
        super().__init__(mapping)
        self.line = line


# ---------------------------------------------------------------------------------------------
# The model read from the description

class Column:
    pass


class ForeignKey:
    pass


class Alias:
    pass


class Index:
    pass


class Table:
    pass


class Module:
    pass


class Schema:
    pass


FIELDS = {
    "module": {"module": str, "folder": str, "tables": list},
    "table": {"table": str, "columns": list, "foreign_keys": list, "aliases": list, "indexes": list},
    "column": {"name": str, "class": str, "type": str, "size": int, "default": str, "nullable": bool,
               "pk": bool, "fk": bool, "text": bool, "auto": bool, "cs": bool},
    "foreign key": {"name": str, "column": str, "target": str, "required": bool, "on_delete": str,
                    "deferred": bool},
    "alias": {"class": str, "name": str, "follows": str, "to_owner": bool, "cascade_remove": bool,
              "set_null": bool, "many": bool},
    "index": {"name": str, "unique": bool, "columns": list},
}


# Keys a description may leave out; the generator derives their value.
OPTIONAL = {
    "table": {"holders": list},
    "column": {"value": str, "transient": bool},
    "alias": {"link": str, "mapper": str, "refuse_cycles": bool},
}


def _fields(path, node, kind, line):
    if not isinstance(node, Node):
        raise SchemaError(path, line, "%s must be a mapping" % kind)
    spec = dict(FIELDS[kind])
    optional = OPTIONAL.get(kind, {})
    spec.update(optional)
    for key in node:
        if key not in spec:
            raise SchemaError(path, node.line, "unknown key '%s' in %s" % (key, kind))
    for key, typ in spec.items():
        if key not in node:
            if key in optional:
                continue
            raise SchemaError(path, node.line, "%s lacks '%s'" % (kind, key))
        value = node[key]
        if typ is int and (isinstance(value, bool) or not isinstance(value, int)):
            raise SchemaError(path, node.line, "%s '%s' must be an integer" % (kind, key))
        if typ is bool and not isinstance(value, bool):
            raise SchemaError(path, node.line, "%s '%s' must be true or false" % (kind, key))
        if typ is str and not isinstance(value, str):
            raise SchemaError(path, node.line, "%s '%s' must be a text" % (kind, key))
        if typ is list and not isinstance(value, list):
            raise SchemaError(path, node.line, "%s '%s' must be a list" % (kind, key))
    return node


def _ident(path, line, what, value):
    if not IDENT.match(value):
        raise SchemaError(path, line, "%s '%s' is not an identifier" % (what, value))


def _unique(path, scope, registry, line, what, name):
    if name in registry:
        raise SchemaError(path, line, "%s '%s' repeated in %s (first on line %d)"
                          % (what, name, scope, registry[name]))
    registry[name] = line


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        raise SchemaError(path, 0, "can't read: %s" % e.strerror)
    loader = _Loader(text)
    loader.name = path
    try:
        root = loader.get_single_data()
    except yaml.MarkedYAMLError as e:
        mark = e.problem_mark or e.context_mark
        raise SchemaError(path, mark.line + 1 if mark else 0, "not valid YAML: %s" % e.problem)
    finally:
        loader.dispose()
    if not isinstance(root, Node) or list(root.keys()) != ["modules"] or not isinstance(root["modules"], list):
        raise SchemaError(path, getattr(root, "line", 1), "the description is a mapping with one list 'modules'")

    schema = Schema()
    schema.modules = []
    tables = {}
    module_names = {}
    for mnode in root["modules"]:
        _fields(path, mnode, "module", root.line)
        m = Module()
        m.name, m.folder, m.line = mnode["module"], mnode["folder"], mnode.line
        _ident(path, m.line, "module", m.name)
        if m.folder.startswith("/") or ".." in m.folder.split("/"):
            raise SchemaError(path, m.line, "folder '%s' must be relative, inside the output" % m.folder)
        _unique(path, "the model", module_names, m.line, "module", m.name)
        m.tables = []
        for tnode in mnode["tables"]:
            _fields(path, tnode, "table", m.line)
            t = Table()
            t.name, t.line, t.module = tnode["table"], tnode.line, m
            _ident(path, t.line, "table", t.name)
            if t.name in tables:
                raise SchemaError(path, t.line, "table '%s' repeated in the model (first on line %d)"
                                  % (t.name, tables[t.name].line))
            if t.name == m.name:
                raise SchemaError(path, t.line, "table '%s' has the name of its module" % t.name)
            tables[t.name] = t
            _read_table(path, t, tnode)
            m.tables.append(t)
        schema.modules.append(m)
    schema.tables = tables
    _resolve(path, schema)

    def error(line, message):
        raise SchemaError(path, line, message)
    modelObjects.check(schema, error)
    return schema


def _read_table(path, t, tnode):
    t.columns, t.foreign_keys, t.aliases, t.indexes = [], [], [], []
    scope = "table '%s'" % t.name
    classes = {"OwnerAssociations": 0, "Associations": 0, "Indexes": 0}
    names = {}
    for cnode in tnode["columns"]:
        _fields(path, cnode, "column", t.line)
        c = Column()
        c.line, c.table = cnode.line, t
        c.name, c.cls, c.type, c.size = cnode["name"], cnode["class"], cnode["type"], cnode["size"]
        c.default, c.null, c.pk, c.fk = cnode["default"], cnode["nullable"], cnode["pk"], cnode["fk"]
        c.text, c.auto, c.cs = cnode["text"], cnode["auto"], cnode["cs"]
        _ident(path, c.line, "column", c.name)
        _ident(path, c.line, "column class", c.cls)
        _unique(path, scope, names, c.line, "column", c.name)
        _unique(path, scope, classes, c.line, "class", c.cls)
        if c.cls == t.name:
            raise SchemaError(path, c.line, "column class '%s' has the name of its table" % c.cls)
        if c.type not in SQL_TYPES:
            raise SchemaError(path, c.line, "column '%s' has the unknown type '%s'" % (c.name, c.type))
        if c.size < -1 or c.size == 0:
            raise SchemaError(path, c.line, "column '%s' has the size %d (-1 or a positive size)" % (c.name, c.size))
        if c.pk and c.fk:
            raise SchemaError(path, c.line, "column '%s' is both primary key and foreign-key column" % c.name)
        if c.auto and not c.pk:
            raise SchemaError(path, c.line, "column '%s' is auto-increment but no primary key" % c.name)
        c.value = cnode.get("value", VALUE_TYPES[c.type])
        if c.value not in VALUE_TYPES.values():
            raise SchemaError(path, c.line, "column '%s' has the unknown value type '%s'" % (c.name, c.value))
        c.transient = cnode.get("transient", c.name in TRANSIENT_COLUMNS)
        t.columns.append(c)
    if not any(c.pk for c in t.columns):
        raise SchemaError(path, t.line, "table '%s' has no primary-key column" % t.name)
    t.column_by_name = {c.name: c for c in t.columns}

    fk_names = {}
    for fnode in tnode["foreign_keys"]:
        _fields(path, fnode, "foreign key", t.line)
        f = ForeignKey()
        f.line, f.table = fnode.line, t
        f.name, f.column_name, f.target_name = fnode["name"], fnode["column"], fnode["target"]
        f.required, f.on_delete, f.deferred = fnode["required"], fnode["on_delete"], fnode["deferred"]
        _ident(path, f.line, "foreign key", f.name)
        _unique(path, scope, fk_names, f.line, "foreign key", f.name)
        if f.column_name not in t.column_by_name:
            raise SchemaError(path, f.line, "foreign key '%s' names the missing column '%s' of table '%s'"
                              % (f.name, f.column_name, t.name))
        f.column = t.column_by_name[f.column_name]
        if not f.column.fk:
            raise SchemaError(path, f.line, "foreign key '%s': column '%s' is not marked as foreign-key column"
                              % (f.name, f.column_name))
        if any(g.column is f.column for g in t.foreign_keys):
            raise SchemaError(path, f.line, "foreign key '%s': column '%s' already belongs to a foreign key"
                              % (f.name, f.column_name))
        if f.on_delete not in ON_DELETE:
            raise SchemaError(path, f.line, "foreign key '%s' has the unknown on_delete '%s'" % (f.name, f.on_delete))
        if f.required and f.column.null:
            raise SchemaError(path, f.line, "foreign key '%s' is required but its column allows null" % f.name)
        if f.on_delete == "SET NULL" and not f.column.null:
            raise SchemaError(path, f.line, "foreign key '%s' sets null a column that allows no null" % f.name)
        t.foreign_keys.append(f)
    for c in t.columns:
        if c.fk and not any(f.column is c for f in t.foreign_keys):
            raise SchemaError(path, c.line, "column '%s' is marked as foreign-key column but no foreign key uses it"
                              % c.name)

    alias_classes, alias_names = {}, {}
    for anode in tnode["aliases"]:
        _fields(path, anode, "alias", t.line)
        a = Alias()
        a.line, a.source = anode.line, t
        a.cls, a.name, a.follows = anode["class"], anode["name"], anode["follows"]
        a.to_owner, a.cascade_remove = anode["to_owner"], anode["cascade_remove"]
        a.set_null, a.many = anode["set_null"], anode["many"]
        a.link, a.mapper = anode.get("link"), anode.get("mapper")
        a.refuse_cycles = bool(anode.get("refuse_cycles"))
        if a.refuse_cycles and a.to_owner:
            raise SchemaError(path, a.line, "alias '%s': 'refuse_cycles' is on a to-inverse alias" % a.name)
        if a.link is not None and (not a.to_owner or a.link not in LINK_KINDS):
            raise SchemaError(path, a.line, "alias '%s': 'link' is list or back, on a to-owner alias" % a.name)
        if a.mapper is not None and (a.to_owner or a.mapper not in MAPPERS):
            raise SchemaError(path, a.line, "alias '%s': 'mapper' is 1WO, 2WO2M or 2WO2O, on a to-inverse alias"
                              % a.name)
        if a.to_owner and a.link is None:
            a.link = "list" if a.many else "back"
        _ident(path, a.line, "alias class", a.cls)
        _ident(path, a.line, "alias", a.name)
        _unique(path, scope + " (aliases)", alias_classes, a.line, "alias class", a.cls)
        _unique(path, scope + " (aliases)", alias_names, a.line, "alias", a.name)
        t.aliases.append(a)

    index_names = {}
    for inode in tnode["indexes"]:
        _fields(path, inode, "index", t.line)
        ix = Index()
        ix.line, ix.table, ix.name, ix.unique = inode.line, t, inode["name"], inode["unique"]
        _ident(path, ix.line, "index", ix.name)
        _unique(path, scope, index_names, ix.line, "index", ix.name)
        if not inode["columns"]:
            raise SchemaError(path, ix.line, "index '%s' has no column" % ix.name)
        ix.columns, seen = [], {}
        for name in inode["columns"]:
            if not isinstance(name, str) or name not in t.column_by_name:
                raise SchemaError(path, ix.line, "index '%s' names the missing column '%s' of table '%s'"
                                  % (ix.name, name, t.name))
            _unique(path, "index '%s'" % ix.name, seen, ix.line, "column", name)
            ix.columns.append(t.column_by_name[name])
        t.indexes.append(ix)
    t.holder_names = tnode.get("holders")
    if t.holder_names is not None:
        known = [a.cls for a in t.aliases]
        if sorted(map(str, t.holder_names)) != sorted(known):
            raise SchemaError(path, t.line, "holders of table '%s' must name each of its aliases once" % t.name)


def _resolve(path, schema):
    for m in schema.modules:
        for t in m.tables:
            for f in t.foreign_keys:
                if f.target_name not in schema.tables:
                    raise SchemaError(path, f.line, "foreign key '%s' names the missing table '%s'"
                                      % (f.name, f.target_name))
                f.target = schema.tables[f.target_name]
                pks = [c for c in f.target.columns if c.pk]
                if len(pks) != 1:
                    raise SchemaError(path, f.line, "foreign key '%s': table '%s' has no single primary-key column"
                                      % (f.name, f.target.name))
                f.target_column = pks[0]
                f.owner_alias, f.inverse_alias = None, None
    for m in schema.modules:
        for t in m.tables:
            for a in t.aliases:
                table_name, _, fk_name = a.follows.partition(".")
                if table_name not in schema.tables:
                    raise SchemaError(path, a.line, "alias '%s' follows a foreign key of the missing table '%s'"
                                      % (a.name, table_name))
                owning = schema.tables[table_name]
                fks = [f for f in owning.foreign_keys if f.name == fk_name]
                if not fks:
                    raise SchemaError(path, a.line, "alias '%s' follows the missing foreign key '%s' of table '%s'"
                                      % (a.name, fk_name, table_name))
                f = fks[0]
                a.association = f
                a.direction = f.table if a.to_owner else f.target
                expected = f.target if a.to_owner else f.table
                if t is not expected:
                    raise SchemaError(path, a.line, "alias '%s' must be declared on table '%s', where it starts"
                                      % (a.name, expected.name))
                slot = "owner_alias" if a.to_owner else "inverse_alias"
                if getattr(f, slot) is not None:
                    raise SchemaError(path, a.line, "foreign key '%s.%s' has a second %s alias (first on line %d)"
                                      % (owning.name, f.name, "to-owner" if a.to_owner else "to-inverse",
                                         getattr(f, slot).line))
                setattr(f, slot, a)
                if not a.to_owner and a.many:
                    raise SchemaError(path, a.line, "to-inverse alias '%s' leads to one row, not many" % a.name)
    for m in schema.modules:
        for t in m.tables:
            for f in t.foreign_keys:
                if f.inverse_alias is None:
                    raise SchemaError(path, f.line, "foreign key '%s' of table '%s' has no to-inverse alias"
                                      % (f.name, t.name))
                a = f.inverse_alias
                derived = "1WO" if f.owner_alias is None else ("2WO2M" if f.owner_alias.link == "list" else "2WO2O")
                if a.mapper is not None and a.mapper != derived:
                    raise SchemaError(path, a.line, "alias '%s' names the mapper %s, its link needs %s"
                                      % (a.name, a.mapper, derived))
                a.mapper = derived
                if a.refuse_cycles and (f.target is not t or derived != "2WO2M"):
                    raise SchemaError(path, a.line, "alias '%s': 'refuse_cycles' is for a link of a table to itself "
                                      "with a list of the rows that point here" % a.name)
    for m in schema.modules:
        for t in m.tables:
            _holder_order(path, t)


def _holder_order(path, t):
    """The association holders of a table: to-one links in the order of its foreign keys, then
    its lists and then its back links in alias order, unless the table names the order."""
    t.to_one = [f.inverse_alias for f in t.foreign_keys]
    t.lists = [a for a in t.aliases if a.to_owner and a.link == "list"]
    t.back_links = [a for a in t.aliases if a.to_owner and a.link == "back"]
    t.holders = t.to_one + t.lists + t.back_links
    if t.holder_names is not None:
        by_class = {a.cls: a for a in t.aliases}
        t.holders = [by_class[n] for n in t.holder_names]
    pks = [c for c in t.columns if c.pk]
    if len(pks) != 1:
        raise SchemaError(path, t.line, "table '%s' needs one primary-key column for its objects" % t.name)
    t.pk = pks[0]
    t.data_columns = [c for c in t.columns if not c.pk and not c.fk]


# ---------------------------------------------------------------------------------------------
# Output

def _template(name):
    with open(os.path.join(TEMPLATES, name), encoding="utf-8") as f:
        return string.Template(f.read())


def cpp_text(value):
    return '"' + value.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cpp_bool(value):
    return "true" if value else "false"


def qualified(t):
    return "OrmModel::%s::%s" % (t.module.name, t.name)


def table_header_path(t):
    return "%s/%s.h" % (t.module.folder, t.name)


def module_header_path(m):
    return "%s/%s.h" % (m.folder, m.name)


COMPLETE_HEADER = "EditorBase/OrmModel/completeModel.h"
COMPLETE_SOURCE = "EditorBase/OrmModel/completeModel.cpp"


def output_files(schema):
    files = [COMPLETE_HEADER, COMPLETE_SOURCE]
    for m in schema.modules:
        files.append(module_header_path(m))
        files.append("%s/%s.cpp" % (m.folder, m.name))
        for t in m.tables:
            files.append(table_header_path(t))
            files.append("%s/%s.cpp" % (m.folder, t.name))
    return files + modelObjects.output_files(schema)


def _singleton(cls):
    return ("        static const %s& Get();\n"
            "        Velkor::Orm::StaticObjectType GetStaticObjectType() const override;\n") % cls


def _definition(qual, cls, ctor_init, body):
    return ("%s::%s()\n    : %s\n{\n%s}\n\n"
            "const %s& %s::Get()\n{\n    static const %s instance;\n    return instance;\n}\n\n"
            "Velkor::Orm::StaticObjectType %s::GetStaticObjectType() const\n{\n    return typeid(%s).name();\n}\n\n"
            % (qual, cls, ctor_init, body, qual, qual, qual, qual, qual))


def render_table(t):
    q = qualified(t)
    decl, defs = [], []
    for c in t.columns:
        decl.append("    struct %s : Velkor::Orm::ModelMap::CFieldMap\n    {\n        %s();\n%s    };\n"
                    % (c.cls, c.cls, _singleton(c.cls)))
        body = ""
        if c.text:
            body += "    SetTextValue(true);\n"
        if c.auto:
            body += "    SetAutoIncrement(true);\n"
        if not c.cs:
            body += "    SetCaseSensitive(false);\n"
        size = "static_cast<unsigned long>(-1)" if c.size == -1 else "%dul" % c.size
        init = "CFieldMap(%s::Get(), %s, %s, %s, %s, %s, %s, %s, false)" % (
            q, cpp_text(c.name), cpp_text(c.type), size, cpp_text(c.default), cpp_bool(c.null),
            cpp_bool(c.pk), cpp_bool(c.fk))
        defs.append(_definition("%s::%s" % (q, c.cls), c.cls, init, body))
    decl.append("    struct OwnerAssociations\n    {\n")
    for f in t.foreign_keys:
        decl.append("        struct %s : Velkor::Orm::ModelMap::CAssociationMap\n        {\n            %s();\n%s        };\n"
                    % (f.name, f.name, _singleton(f.name).replace("        ", "            ")))
        body = ("    static const Velkor::Orm::ModelMap::CAssociationFieldMap fieldPair(*this, %s::%s::Get(), %s::%s::Get());\n"
                % (q, f.column.cls, qualified(f.target), f.target_column.cls))
        if f.on_delete:
            body += "    SetOnDelete(%s);\n" % cpp_text(f.on_delete)
        if f.deferred:
            body += "    SetDeferred(true);\n"
        init = "CAssociationMap(%s::Get(), %s::Get(), %s, Velkor::Orm::ModelMap::%s)" % (
            q, qualified(f.target), cpp_text(f.name),
            "AssociationRequired" if f.required else "AssociationOptional")
        defs.append(_definition("%s::OwnerAssociations::%s" % (q, f.name), f.name, init, body))
    decl.append("    };\n    struct Associations\n    {\n")
    for a in t.aliases:
        decl.append("        struct %s : Velkor::Orm::ModelMap::CAssociationAliasMap\n        {\n            %s();\n%s        };\n"
                    % (a.cls, a.cls, _singleton(a.cls).replace("        ", "            ")))
        body = ""
        if a.cascade_remove:
            body += "    SetCascadeRemove(true);\n"
        if a.set_null:
            body += "    SetCascadeSetNull(true);\n"
        init = "CAssociationAliasMap(%s::OwnerAssociations::%s::Get(), %s::Get(), %s, %s)" % (
            qualified(a.association.table), a.association.name, qualified(a.direction), cpp_text(a.name),
            cpp_bool(a.to_owner))
        defs.append(_definition("%s::Associations::%s" % (q, a.cls), a.cls, init, body))
    decl.append("    };\n    struct Indexes\n    {\n")
    for ix in t.indexes:
        decl.append("        struct %s : Velkor::Orm::ModelMap::CIndexMap\n        {\n            %s();\n%s        };\n"
                    % (ix.name, ix.name, _singleton(ix.name).replace("        ", "            ")))
        body = "".join("    static const Velkor::Orm::ModelMap::CIndexFieldMap field%d(*this, %s::%s::Get());\n"
                       % (i, q, c.cls) for i, c in enumerate(ix.columns))
        init = "CIndexMap(%s::Get(), %s, %s)" % (q, cpp_text(ix.name), cpp_bool(ix.unique))
        defs.append(_definition("%s::Indexes::%s" % (q, ix.name), ix.name, init, body))
    decl.append("    };\n")
    table_def = _definition(q, t.name, "CEntityMap(OrmModel::%s::Get(), %s)" % (t.module.name, cpp_text(t.name)), "")
    targets = sorted({table_header_path(x) for x in
                      [f.target for f in t.foreign_keys] + [a.association.table for a in t.aliases]
                      + [a.direction for a in t.aliases]} - {table_header_path(t)})
    subst = dict(module=t.module.name, table=t.name, members="".join(decl).rstrip("\n"),
                 header=table_header_path(t), definitions=(table_def + "".join(defs)).rstrip("\n") + "\n",
                 includes="".join('#include "%s"\n' % p for p in targets).rstrip("\n"),
                 module_header=module_header_path(t.module))
    return _template("table.h.in").substitute(subst), _template("table.cpp.in").substitute(subst)


def render_module(m):
    forwards = "\n".join("    struct %s;" % t.name for t in m.tables)
    subst = dict(module=m.name, forwards=forwards, header=module_header_path(m))
    return _template("module.h.in").substitute(subst), _template("module.cpp.in").substitute(subst)


def registration_order(schema):
    """The construction order of every map: tables with their columns and indexes module by
    module, then each foreign key followed by its to-owner alias and its to-inverse alias."""
    steps = []
    for m in schema.modules:
        steps.append("OrmModel::%s" % m.name)
        for t in m.tables:
            steps.append(qualified(t))
            steps += ["%s::%s" % (qualified(t), c.cls) for c in t.columns]
            steps += ["%s::Indexes::%s" % (qualified(t), ix.name) for ix in t.indexes]
    for m in schema.modules:
        for t in m.tables:
            for f in t.foreign_keys:
                steps.append("%s::OwnerAssociations::%s" % (qualified(t), f.name))
                for a in (f.owner_alias, f.inverse_alias):
                    if a is not None:
                        steps.append("%s::Associations::%s" % (qualified(a.source), a.cls))
    return steps


def render_complete(schema):
    calls = "\n".join("    %s::Get();" % s for s in registration_order(schema))
    includes = "\n".join('#include "%s"' % table_header_path(t) for m in schema.modules for t in m.tables)
    subst = dict(calls=calls, includes=includes)
    return _template("completeModel.h.in").substitute(subst), _template("completeModel.cpp.in").substitute(subst)


def render(schema):
    out = {}
    out[COMPLETE_HEADER], out[COMPLETE_SOURCE] = render_complete(schema)
    for m in schema.modules:
        out[module_header_path(m)], out["%s/%s.cpp" % (m.folder, m.name)] = render_module(m)
        for t in m.tables:
            out[table_header_path(t)], out["%s/%s.cpp" % (m.folder, t.name)] = render_table(t)
    out.update(modelObjects.render(schema))
    assert list(out) == output_files(schema)
    return out


def write(outdir, files):
    """Writes every file whose content differs; returns the paths written."""
    written = []
    for rel, content in files.items():
        path = os.path.join(outdir, rel)
        data = content.encode("utf-8")
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except FileNotFoundError:
            pass
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
        written.append(rel)
    return written


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    flags = [a for a in argv if a.startswith("--")]
    unknown = [f for f in flags if f not in ("--list", "--check")]
    if unknown or not args or len(args) > 2 or (len(args) == 1 and "--check" not in flags):
        sys.stderr.write(__doc__)
        return 2
    try:
        schema = load(args[0])
        if "--check" in flags:
            return 0
        if "--list" in flags:
            sys.stdout.write("".join(os.path.join(args[1], p) + "\n" for p in output_files(schema)))
            return 0
        write(args[1], render(schema))
    except SchemaError as e:
        sys.stderr.write("modelGenerator: %s\n" % e)
        return 1
    except OSError as e:
        sys.stderr.write("modelGenerator: %s: %s\n" % (e.filename, e.strerror))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
