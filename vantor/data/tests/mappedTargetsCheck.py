#!/usr/bin/env python3
"""Targets that name an interface or an abstract class, as a user imports them
(`vantor -import-project DIR -orm ORM -export-image OUT.pdf`, status 0) and as a session saves the
project: for each case of the table, the saved project's associations (from, to and the property)
and embedded objects are exactly those the table lists (its indexes and inheritance children too,
where INDEXES and INHERITANCES list them), and the tool prints exactly the warnings it lists ("dir"
stands for the imported folder). Doctrine's own reading of the Doctrine fixture with
its configuration is compared in doctrine2OracleCheck.py; these cases add what Doctrine would refuse
to load (a target that two classes could stand for) and the MongoDB ODM, which Debian does not ship.

Usage: mappedTargetsCheck.py VANTOR VANTOR_GFS SAVER FIXTURES
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from toolCopy import ToolFolder

# name, ORM, fixture folder, files taken out of the copy, associations "From -> To (property)",
# embedded objects alike, warnings.
CASES = [
    ("doctrine-configured", "Doctrine2", "doctrine2/targets", [],
     ["App\\Entity\\Order -> App\\Entity\\Customer (customer)", "App\\Entity\\Review -> App\\Entity\\Product (product)"],
     [], []),
    # Without resolve_target_entities two entities implement the customer's interface: the
    # association is left out with a warning naming both; the others resolve as before.
    ("doctrine-ambiguous", "Doctrine2", "doctrine2/targets", ["config/packages/doctrine.yaml"],
     ["App\\Entity\\Review -> App\\Entity\\Product (product)"], [],
     ["Warning: Association [App\\Entity\\Order::customer] targets [App\\Model\\CustomerInterface], which more than one "
      "Doctrine2 mapping could stand for ([App\\Entity\\Customer], [App\\Entity\\Supplier]): left out "
      "(dir/config/doctrine/App.Entity.Order.orm.xml:5)"]),
    # A bundle's buildPersistence() resolves its interfaces: to the class an entry names (over the
    # one entity that implements it too), and through a parameter the project does not define to
    # the one mapped class implementing it, a mapped superclass made an entity; a unique constraint
    # keeps the column of the association so resolved. Index columns in the underscore naming are
    # the fields' columns; a field whose column the mapping names otherwise is not taken. An index
    # and a unique constraint naming fields take the columns of a field and of a to-one association.
    ("doctrine-bundle", "Doctrine2", "doctrine2/bundleTargets", [],
     ["App\\TrashBundle\\Model\\TrashItemTranslation -> App\\TrashBundle\\Model\\Label (label)",
      "App\\TrashBundle\\Model\\TrashItemTranslation -> App\\TrashBundle\\Model\\TrashItem (trashItem)"], [],
     ["Warning: The index [idx_stored] of [App\\TrashBundle\\Model\\TrashItem] names the column [stored_at], which the class "
      "does not draw: left out of the index (dir/src/TrashBundle/Resources/config/doctrine/TrashItem.orm.xml:7)"]),
    # Indexes and unique constraints that name fields (an attribute's, a doc block's, YAML's as a
    # list and as text, static PHP's), and YAML columns as text: a field is its column, a to-one
    # association its join columns; a field the class does not draw is left out with a warning.
    ("doctrine-index-fields", "Doctrine2", "doctrine2/indexFields", [],
     ["App\\Entity\\Box -> App\\Entity\\Shelf (shelf)", "App\\Entity\\Crate -> App\\Entity\\Box (box)",
      "App\\Entity\\Shelf -> App\\Entity\\Room (room)"], [],
     ["Warning: The index [box_missing] of [App\\Entity\\Box] names the field [missing], which the class does not draw: "
      "left out of the index (dir/config/doctrine/App.Entity.Box.orm.yml)"]),
    # Targets given to Doctrine's resolved target listener in PHP, between two implementers: a
    # compiler pass's addMethodCall('addResolveTargetEntity', ...) with a container parameter read
    # into a variable, the listener's own addResolveTargetEntity(); a parameter no configuration
    # defines and a loop's variables resolve nothing.
    ("doctrine-listener", "Doctrine2", "doctrine2/listenerTargets", [],
     ["App\\Entity\\Order -> App\\Entity\\Customer (customer)", "App\\Entity\\Order -> App\\Entity\\Supplier (reviewer)"], [],
     ["Warning: Association [App\\Entity\\Order::partner] targets [App\\Model\\PartnerInterface], which more than one "
      "Doctrine2 mapping could stand for ([App\\Entity\\Customer], [App\\Entity\\Supplier]): left out "
      "(dir/config/doctrine/App.Entity.Order.orm.xml:7)"]),
    ("doctrine-listener-unconfigured", "Doctrine2", "doctrine2/listenerTargets", ["config/services.yaml"],
     ["App\\Entity\\Order -> App\\Entity\\Supplier (reviewer)"], [],
     ["Warning: Association [App\\Entity\\Order::customer] targets [App\\Model\\CustomerInterface], which more than one "
      "Doctrine2 mapping could stand for ([App\\Entity\\Customer], [App\\Entity\\Supplier]): left out "
      "(dir/config/doctrine/App.Entity.Order.orm.xml:5)",
      "Warning: Association [App\\Entity\\Order::partner] targets [App\\Model\\PartnerInterface], which more than one "
      "Doctrine2 mapping could stand for ([App\\Entity\\Customer], [App\\Entity\\Supplier]): left out "
      "(dir/config/doctrine/App.Entity.Order.orm.xml:7)"]),
    # Discriminator map entries naming interfaces that the listener resolves, in each mapping form
    # (attributes, a doc block, XML, YAML, static loadMetadata, the PHP driver's file): each is read
    # as the class it resolves to, which takes the entry's value (see INHERITANCES); an entry naming
    # an interface given to no listener stays left out, though one class implements it, and one
    # resolved to a class no mapping maps is named with the class it was resolved to.
    ("doctrine-listener-discriminator", "Doctrine2", "doctrine2/discriminatorTargets", [], [], [],
     ["Warning: The discriminator map of [App\\Entity\\AttributePerson] names [App\\Model\\GuestInterface], which no "
      "Doctrine2 mapping maps as an entity: left out (dir/src/Entity/AttributePerson.php:18)",
      "Warning: The discriminator map of [App\\Entity\\AttributePerson] names [App\\Model\\VisitorInterface] (resolved "
      "to [App\\Model\\Unmapped]), which no Doctrine2 mapping maps as an entity: left out "
      "(dir/src/Entity/AttributePerson.php:18)"]),
    # A doc block's discriminator map of a reference or embed naming Documents\Group::class in the
    # namespace Documents\Functional: the class as written where none of the namespace's exists, as
    # Doctrine's doc-block parser reads it; a PHP 8 attribute's (of a document attributes map) stays in
    # the namespace, as PHP has it.
    ("mongodb-docblock-names", "MongoDbOdm", "mongodbodm/docblockNames", [],
     ["Documents\\Functional\\FavoritesUser -> Documents\\Group (favorites)",
      "Documents\\Functional\\FavoritesUser -> Documents\\Project (favorites)"],
     ["Documents\\Functional\\FavoritesUser -> Documents\\Note (notes)"],
     ["Warning: Reference [Documents\\Functional\\Pinboard::pinned] targets [Documents\\Functional\\Documents\\Group], "
      "which no MongoDbOdm mapping maps as a document: left out (dir/src/Documents/Functional/Pinboard.php:14)"]),
    # The resolved target listener's addResolveTargetDocument() decides between two implementers.
    ("mongodb-listener", "MongoDbOdm", "mongodbodm/listenerTargets", [],
     ["App\\Document\\Post -> App\\Document\\Editor (reviewer)"], [], []),
    # resolve_target_documents decides between two implementers; an interface of an interface, an
    # embedded document's interface; a target two documents implement.
    ("mongodb", "MongoDbOdm", "mongodbodm/targets", [],
     ["App\\Document\\Post -> App\\Document\\Author (author)", "App\\Document\\Post -> App\\Document\\Label (tags)"],
     ["App\\Document\\Post -> App\\Document\\Comment (comments)"],
     ["Warning: Reference [App\\Document\\Post::reviewer] targets [App\\Model\\ReviewerInterface], which more than one "
      "MongoDbOdm mapping could stand for ([App\\Document\\Author], [App\\Document\\Editor]): left out "
      "(dir/src/Document/Post.php:24)"]),
]


# The indexes of a case's saved project, "Entity: name [unique] field,field", where the table lists them.
INDEXES = {
    "doctrine-bundle": ["App\\TrashBundle\\Model\\TrashItem: idx_resource resourceKey,resourceId",
                        "App\\TrashBundle\\Model\\TrashItem: idx_fields resourceKey,storedAt",
                        "App\\TrashBundle\\Model\\TrashItemTranslation: app_trash_item_translations_1_uniq unique trashItemId,locale",
                        "App\\TrashBundle\\Model\\TrashItemTranslation: uniq_label unique label_id,locale"],
    "doctrine-index-fields": ["App\\Entity\\Shelf: shelf_fields label,room_ref", "App\\Entity\\Room: room_fields unique code",
                              "App\\Entity\\Box: box_columns label,shelf_id", "App\\Entity\\Box: box_fields label,shelf_id",
                              "App\\Entity\\Box: box_missing label", "App\\Entity\\Crate: crate_fields weight,box_id"],
}


# The inheritance children of a case's saved project, "Child: Parent [value]", where the table lists them.
INHERITANCES = {
    "doctrine-listener-discriminator": [f"App\\Entity\\{form}Boss: App\\Entity\\{form}Person boss"
                                        for form in ("Attribute", "Annotation", "Xml", "Yaml", "Static", "Php")]
                                       + ["App\\Entity\\AttributeGuest: App\\Entity\\AttributePerson"],
}


def Inheritances(document):
    return sorted(f"{e.get('name').lstrip(chr(92))}: {c.get('derived-from').lstrip(chr(92))}"
                  + (f" {c.get('discriminator-value')}" if c.get("discriminator-value") is not None else "")
                  for e in document.iter("entity") for c in e.iter("inheritance-child"))


def Indexes(document):
    return sorted(f"{e.get('name').lstrip(chr(92))}: {i.get('name')}{' unique' if i.get('unique') == 'true' else ''} "
                  + ",".join(f.get("name") for f in i.iter("index-field"))
                  for e in document.iter("entity") for i in e.iter("index"))


def Relations(document):
    """The saved project's associations and embedded objects, in the table's terms."""
    def Name(text):
        return text[1:] if text.startswith("\\") else text

    associations = sorted(f"{Name(a.get('from'))} -> {Name(a.get('to'))} ({a.get('inverse-alias')})"
                          for a in document.iter("association"))
    embedded = sorted(f"{Name(e.get('from'))} -> {Name(e.get('to'))} ({e.get('inverse-alias')})"
                      for e in document.iter("embedded"))
    return associations, embedded


def main():
    vantor, data, saver, fixtures = sys.argv[1:5]
    fixtures = Path(fixtures).resolve()
    failures = []
    with tempfile.TemporaryDirectory() as root:
        root = Path(root)
        env = ToolFolder(root, vantor, data)
        for name, orm, fixture, removed, associations, embedded, warnings in CASES:
            project = root / name
            shutil.copytree(fixtures / fixture, project)
            for path in removed:
                (project / path).unlink()
            run = subprocess.run([str(root / "bin/vantor"), "-import-project", str(project), "-orm", orm.lower(),
                                  "-export-image", str(root / "work" / f"{name}.pdf")],
                                 cwd=root / "work", env=env, capture_output=True, text=True, timeout=300)
            said = run.stdout + run.stderr
            if run.returncode != 0:
                failures.append(f"{name}: status {run.returncode}:\n{said[-2000:]}")
                continue
            told = [line for line in said.splitlines() if line.startswith("Warning: ")]
            expected = [w.replace("(dir/", f"({project}/") for w in warnings]
            if told != expected:
                failures.append(f"{name}: warnings\n  told:     {told}\n  expected: {expected}")
            output = root / "work" / f"{name}.maroka"
            save = subprocess.run([saver, "--gtest_filter=DatabaseImportSave.TheNamedProjectFolderImportedAndItsProjectSaved"],
                                  env=dict(env, VK_IMPORT_SAVE_ORM=orm, VK_IMPORT_SAVE_FOLDER=str(project),
                                           VK_IMPORT_SAVE_OUTPUT=str(output)),
                                  capture_output=True, text=True, timeout=300)
            if save.returncode != 0 or not output.exists():
                failures.append(f"{name}: the import could not be saved:\n{save.stdout[-2000:]}")
                continue
            saved = ElementTree.parse(output).getroot()
            got = Relations(saved)
            if got != (sorted(associations), sorted(embedded)):
                failures.append(f"{name}: relations\n  saved:    {got}\n  expected: {(sorted(associations), sorted(embedded))}")
            if name in INDEXES and Indexes(saved) != sorted(INDEXES[name]):
                failures.append(f"{name}: indexes\n  saved:    {Indexes(saved)}\n  expected: {sorted(INDEXES[name])}")
            if name in INHERITANCES and Inheritances(saved) != sorted(INHERITANCES[name]):
                failures.append(f"{name}: inheritances\n  saved:    {Inheritances(saved)}\n  expected: {sorted(INHERITANCES[name])}")
            print(f"{name}: {len(associations)} associations, {len(embedded)} embedded objects, {len(warnings)} warnings as listed")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
