"""The saved project of a Doctrine2 import read back into the shape of Doctrine's own metadata dump
(doctrine2Oracle.php) and of its schema tool's schema (doctrine2Oracle.php schema), so that both
compare key by key with what Doctrine reports.

A saved project has no Doctrine classes of its own: the entities are the classes, join columns are
the association's field pairs, join tables the many-to-many relation's sides, and the inverse side
of a relation is its other alias.
"""
import xml.etree.ElementTree as ET

ASSOCIATION_KEYS = ("type", "target", "owningSide", "mappedBy", "inversedBy", "id", "joinColumns", "joinTable")


def ClassName(name):
    return name.lstrip("\\")


def Attribute(element, name):
    """An ORM attribute's text, or None."""
    for attribute in element.findall("orm-attributes/attribute"):
        if attribute.get("name") == name:
            return attribute.text or ""
    return None


def Flag(element, name):
    return element.get(name) == "true"


def Number(text):
    return int(text) if text not in (None, "") else None


class SavedProject:
    def __init__(self, path):
        self.root = ET.parse(path).getroot()
        self.entities = {ClassName(e.get("name")): e for e in self.root.iter("entity")}
        self.associations = list(self.root.iter("association"))
        self.manyToMany = list(self.root.iter("many-to-many"))
        self.embedded = list(self.root.iter("embedded"))
        self.joinEntities = {ClassName(m.get("mn-entity")) for m in self.manyToMany}
        self.embeddables = {ClassName(e.get("to")) for e in self.embedded}
        self.parents = {}
        for name, entity in self.entities.items():
            child = entity.find("inheritance-child")
            if child is not None:
                self.parents[name] = ClassName(child.get("derived-from"))

    # Names ------------------------------------------------------------------------------------
    def Root(self, name):
        while name in self.parents:
            name = self.parents[name]
        return name

    def Table(self, name):
        """The entity's table: a single-table hierarchy's classes share their root's, unless the
        saved project names another for the class."""
        root = self.entities[self.Root(name)].find("inheritance-parent")
        if root is not None and root.get("type") == "SINGLE_TABLE" and Attribute(self.entities[name], "table") is None:
            name = self.Root(name)
        entity = self.entities[name]
        return Attribute(entity, "table") or entity.get("local-name")

    def Field(self, name, fieldName):
        """A field of the entity or of its ancestors."""
        while name is not None:
            for field in self.entities[name].findall("field"):
                if field.get("name") == fieldName:
                    return field
            name = self.parents.get(name)
        return None

    def Column(self, name, fieldName):
        field = self.Field(name, fieldName)
        return (Attribute(field, "column") or fieldName) if field is not None else fieldName

    def EmbeddedColumns(self, name, prefix="", seen=()):
        """[(column, field)] of the objects the entity embeds, an embeddable's own embedded objects
        included: each column prefixed as Doctrine inlines it ("<property>_", none for a prefix
        false, else the prefix given), the outer prefix before the inner."""
        columns = []
        for embedded in self.embedded:
            if ClassName(embedded.get("from")) != name:
                continue
            target = ClassName(embedded.get("to"))
            given = Attribute(embedded, "column-prefix")
            own = embedded.get("inverse-alias") + "_" if given is None else ("" if given == "false" else given)
            for field in self.entities[target].findall("field"):
                columns.append((prefix + own + self.Column(target, field.get("name")), field))
            if target not in seen:
                columns += self.EmbeddedColumns(target, prefix + own, seen + (name,))
        return columns

    def Discriminator(self, name):
        parent = self.entities[self.Root(name)].find("inheritance-parent")
        return parent.get("discriminator-field") if parent is not None else None

    def KeyFields(self, name):
        """The names of the association columns and the discriminator of the entity: fields with no
        Doctrine field mapping."""
        names = set()
        for association in self.associations:
            if ClassName(association.get("from")) == name:
                names |= {p.get("from") for p in association.findall("association-field")}
        entity = self.entities[name]
        parent = entity.find("inheritance-parent")
        if parent is not None and entity.find("inheritance-child") is None:
            names.add(parent.get("discriminator-field"))
        return names

    # Doctrine's metadata ----------------------------------------------------------------------
    def JoinColumns(self, fromEntity, toEntity, pairs, association):
        columns = []
        onDelete = Attribute(association, "on-delete")
        for pair in pairs:
            field = self.Field(fromEntity, pair.get("from"))
            columns.append({"name": self.Column(fromEntity, pair.get("from")),
                            "referencedColumnName": self.Column(toEntity, pair.get("to")),
                            "nullable": not Flag(field, "required") if field is not None else True,
                            "unique": Flag(field, "unique") if field is not None else False,
                            "onDelete": onDelete.upper() if onDelete else None,
                            "columnDefinition": Attribute(association, "column-definition")})
        return columns

    def Fields(self, name):
        fields = {}
        keys = self.KeyFields(name)
        for field in self.entities[name].findall("field"):
            if field.get("name") in keys:
                continue
            decimal = field.get("type") == "decimal"
            fields[field.get("name")] = {
                "column": Attribute(field, "column") or field.get("name"), "type": field.get("type"),
                "length": None if decimal else Number(field.get("size")),
                "precision": Number(field.get("size")) if decimal else None, "scale": Number(field.get("scale")),
                "nullable": not Flag(field, "required"), "unique": Flag(field, "unique"), "id": Flag(field, "primary"),
                "unsigned": Flag(field, "unsigned"), "default": field.get("default"),
                "enumType": Attribute(field, "enum-type"),
            }
        return fields

    def Associations(self, name):
        result = {}
        for association in self.associations:
            source, target = ClassName(association.get("from")), ClassName(association.get("to"))
            one = association.get("many-owner") == "false"
            owner, inverse = association.get("owner-alias") or None, association.get("inverse-alias") or None
            pairs = association.findall("association-field")
            if source == name and inverse:
                result[inverse] = {
                    "type": "OneToOne" if one else "ManyToOne", "target": target, "owningSide": True, "mappedBy": None,
                    "inversedBy": owner,
                    "id": all(Flag(self.Field(source, p.get("from")), "primary") for p in pairs) and bool(pairs),
                    "joinColumns": self.JoinColumns(source, target, pairs, association), "joinTable": None}
            if target == name and owner:
                result[owner] = {"type": "OneToOne" if one else "OneToMany", "target": source, "owningSide": False,
                                 "mappedBy": inverse, "inversedBy": None, "id": False, "joinColumns": [],
                                 "joinTable": None}
        for relation in self.manyToMany:
            sides = relation.findall("many-to-many-entity")
            owning = [s for s in sides if s.get("owning-side") == "true"]
            other = [s for s in sides if s is not owning[0]] if owning else []
            if not owning or not other:
                continue
            owning, other = owning[0], other[0]
            join = ClassName(relation.get("mn-entity"))
            ownerClass, otherClass = ClassName(owning.get("name")), ClassName(other.get("name"))

            def Columns(side, referenced):
                onDelete = Attribute(side, "on-delete")
                return [{"name": self.Column(join, f.get("from")), "referencedColumnName": self.Column(referenced, f.get("to")),
                         "onDelete": onDelete.upper() if onDelete else None,
                         "columnDefinition": Attribute(side, "column-definition")}
                        for f in side.findall("many-to-many-field")]
            # A side's alias is the name by which the other side's entity reaches this side's one.
            if ownerClass == name and other.get("alias"):
                result[other.get("alias")] = {
                    "type": "ManyToMany", "target": otherClass, "owningSide": True, "mappedBy": None,
                    "inversedBy": owning.get("alias") or None, "id": False, "joinColumns": [],
                    "joinTable": {"name": self.Table(join), "joinColumns": Columns(owning, ownerClass),
                                  "inverseJoinColumns": Columns(other, otherClass)}}
            if otherClass == name and owning.get("alias"):
                result[owning.get("alias")] = {
                    "type": "ManyToMany", "target": ownerClass, "owningSide": False, "mappedBy": other.get("alias"),
                    "inversedBy": None, "id": False, "joinColumns": [], "joinTable": None}
        return result

    def Classes(self):
        """The entities as Doctrine's dump shows its classes (join entities of join tables left out)."""
        classes = {}
        for name, entity in self.entities.items():
            if name in self.joinEntities:
                continue
            root = self.entities[self.Root(name)].find("inheritance-parent")
            child = entity.find("inheritance-child")
            discriminator = None
            if root is not None:
                discriminator = self.Field(self.Root(name), root.get("discriminator-field"))
            hierarchy = [n for n in self.entities if self.Root(n) == self.Root(name)] if root is not None else []
            discriminatorMap = {}
            for member in hierarchy:
                memberChild = self.entities[member].find("inheritance-child")
                value = memberChild.get("discriminator-value") if memberChild is not None else \
                    self.entities[member].find("inheritance-parent").get("discriminator-value-base")
                if value:
                    discriminatorMap[value] = member
            value = child.get("discriminator-value") if child is not None else \
                (root.get("discriminator-value-base") if root is not None else None)
            classes[name] = {
                "table": None if name in self.embeddables else self.Table(name),
                "embeddable": name in self.embeddables, "parent": self.parents.get(name),
                "generator": any(Flag(f, "auto-increment") for f in entity.findall("field")) or (
                    name in self.parents and any(Flag(f, "auto-increment")
                                                 for f in self.entities[self.Root(name)].findall("field"))),
                "fields": self.Fields(name), "associations": self.Associations(name),
                "embedded": {e.get("inverse-alias"): ClassName(e.get("to")) for e in self.embedded
                             if ClassName(e.get("from")) == name},
                "inheritance": root.get("type") if root is not None and child is None else None,
                "discriminatorColumn": root.get("discriminator-field") if root is not None else None,
                "discriminatorType": discriminator.get("type") if discriminator is not None else None,
                "discriminatorLength": Number(discriminator.get("size")) if discriminator is not None else None,
                "discriminatorValue": value or None,
                "discriminatorMap": discriminatorMap if root is not None and child is None else None,
            }
        return classes


def DoctrineShape(classes):
    """Doctrine's dump with PHP's empty lists as maps and the join table columns without their
    nullability and uniqueness (a join table's columns form its key whatever the mapping says)."""
    shaped = {}
    for name, cls in classes.items():
        cls = dict(cls)
        for key in ("fields", "associations", "embedded"):
            cls[key] = cls[key] if isinstance(cls[key], dict) else {}
        # An embeddable's own embedded objects, which Doctrine lists again in the class as
        # "outer.inner", are the embeddable's.
        cls["embedded"] = {k: v for k, v in cls["embedded"].items() if "." not in k}
        if not cls["inheritance"]:
            cls["discriminatorMap"] = None
        associations = {}
        for alias, association in cls["associations"].items():
            association = {k: association[k] for k in ASSOCIATION_KEYS}
            if association["id"]:
                # The join columns of an identifier association are key columns: not null.
                association["joinColumns"] = [dict(c, nullable=False) for c in association["joinColumns"]]
            if association["joinTable"]:
                table = dict(association["joinTable"])
                for side in ("joinColumns", "inverseJoinColumns"):
                    table[side] = [{k: c[k] for k in ("name", "referencedColumnName", "onDelete", "columnDefinition")}
                                   for c in table[side]]
                association["joinTable"] = table
            associations[alias] = association
        cls["associations"] = associations
        shaped[name] = cls
    return shaped


def Differences(doctrine, saved):
    """[(class, doctrine side, saved side)] for every class on which the two differ."""
    doctrine = DoctrineShape(doctrine)
    return [(name, doctrine.get(name), saved.get(name)) for name in sorted(set(doctrine) | set(saved))
            if doctrine.get(name) != saved.get(name)]


# Doctrine's schema ------------------------------------------------------------------------------
def ColumnOf(field, column=None, notnull=None, mapped=False):
    """A field as its column; a mapped field's string column without length is 255 long, as the
    schema tool makes it (join columns take the referenced field's length as it is)."""
    decimal = field.get("type") == "decimal"
    length = Number(field.get("size"))
    if mapped and length is None and field.get("type") == "string":
        length = 255
    return {"type": field.get("type"), "length": None if decimal else length,
            "precision": Number(field.get("size")) if decimal else None,
            "scale": Number(field.get("scale")) if decimal else None,
            "notnull": Flag(field, "required") if notnull is None else notnull, "unsigned": Flag(field, "unsigned"),
            "autoincrement": Flag(field, "auto-increment"), "default": field.get("default")}


def Emulated(table):
    """A table of a schema as the oracle's SQLite names it: schema.table is schema__table."""
    return table.replace(".", "__")


def Schema(project):
    """The tables the saved project stands for, in the shape of doctrine2Oracle.php --schema: every
    entity but embeddables and the classes of a single-table hierarchy below its root (their fields
    are the root table's, never not-null), a joined class's table with its root's key as its own and
    as a foreign key to its parent's table, embedded objects' fields as "<property>_<column>"; a
    table of a schema named as SQLite emulates it (Emulated)."""
    p = project
    tables = {}
    for name, entity in p.entities.items():
        if name in p.embeddables:
            continue
        root = p.entities[p.Root(name)].find("inheritance-parent")
        kind = root.get("type") if root is not None else None
        if kind == "SINGLE_TABLE" and name != p.Root(name):
            continue
        members = [name] + ([n for n in p.entities if n != name and p.Root(n) == name] if kind == "SINGLE_TABLE" else [])
        columns, primary, unique, indexes, foreignKeys = {}, [], [], [], []
        if kind == "JOINED" and name != p.Root(name):
            for field in p.entities[p.Root(name)].findall("field"):
                if Flag(field, "primary"):
                    column = p.Column(p.Root(name), field.get("name"))
                    columns[column] = dict(ColumnOf(field, mapped=field.get("name") not in p.KeyFields(p.Root(name))), autoincrement=False)
                    primary.append(column)
            foreignKeys.append({"local": list(primary), "table": Emulated(p.Table(p.parents[name])), "foreign": list(primary)})
        for member in members:
            keys = p.KeyFields(member)
            for field in p.entities[member].findall("field"):
                column = p.Column(member, field.get("name"))
                columns[column] = ColumnOf(field, notnull=None if member == name else False,
                                           mapped=field.get("name") not in keys and name not in p.joinEntities)
                if Flag(field, "primary"):
                    primary.append(column)
                if Flag(field, "unique"):
                    unique.append([column])
            for index in p.entities[member].findall("index"):
                (unique if Flag(index, "unique") else indexes).append([p.Column(member, f.get("name")) for f in index.findall("index-field")])
            for column, field in p.EmbeddedColumns(member):
                columns[column] = ColumnOf(field, mapped=True)
            for association in p.associations:
                if ClassName(association.get("from")) == member:
                    target = ClassName(association.get("to"))
                    pairs = association.findall("association-field")
                    foreignKeys.append({"local": [p.Column(member, f.get("from")) for f in pairs],
                                        "table": Emulated(p.Table(target)), "foreign": [p.Column(target, f.get("to")) for f in pairs]})
        for relation in p.manyToMany:
            if ClassName(relation.get("mn-entity")) == name:
                for side in relation.findall("many-to-many-entity"):
                    target = ClassName(side.get("name"))
                    pairs = side.findall("many-to-many-field")
                    foreignKeys.append({"local": [p.Column(name, f.get("from")) for f in pairs],
                                        "table": Emulated(p.Table(target)), "foreign": [p.Column(target, f.get("to")) for f in pairs]})
        tables[Emulated(p.Table(name))] = {"columns": columns, "primaryKey": sorted(primary), "unique": sorted(unique),
                                 "indexes": sorted(indexes), "foreignKeys": sorted(foreignKeys, key=lambda k: (k["local"], k["table"], k["foreign"]))}
    return tables


def SchemaDifferences(doctrine, saved):
    """[(table, doctrine side, saved side)] for every table on which the two differ; primary keys
    compare as sets (the saved project keeps no key order); each index that is not unique the saved
    project draws must be one Doctrine makes, of which it draws those of the mapping (the schema tool
    adds one for each foreign key)."""
    shaped = {}
    for name, table in doctrine.items():
        drawn = saved.get(name, {}).get("indexes", [])
        table = dict(table, primaryKey=sorted(table["primaryKey"]), unique=sorted(table["unique"]),
                     indexes=sorted(index for index in table["indexes"] if index in drawn),
                     foreignKeys=sorted(table["foreignKeys"], key=lambda k: (k["local"], k["table"], k["foreign"])))
        shaped[name] = table
    return [(name, shaped.get(name), saved.get(name)) for name in sorted(set(shaped) | set(saved))
            if shaped.get(name) != saved.get(name)]
