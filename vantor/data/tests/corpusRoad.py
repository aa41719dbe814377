#!/usr/bin/env python3
"""The whole road over a real application copied from the corpus (corpus/NAME), as a user runs it
from a copy of the built tool and its data file:

- `vantor -import-project FOLDER -orm ORM -export-image NAME.png` ends with status 0 and writes a
  PNG image (its signature and a header with a size);
- the same run to NAME.pdf ends with status 0, and the PDF's text (pdftotext) shows the name of
  every entity the import gives, read from the project a session imports and saves (SAVER, the
  session-services test program); the import leaves the project folder as it was;
- with a table of counts (corpusCounts/NAME.txt, written by hand from the sources), the saved
  project holds exactly its modules, its entities with their tables and numbers of fields, its
  associations (from, to, key columns), its embeds (from, to), its many-to-many (join entity and
  sides) and its inheritance (child and parent; none when the table lists none); an entity's table
  is its ORM attribute table (Doctrine 1's tableName), else collection, else "-"; without one, for the frameworks
  corpusSourceCounts.py reads, the counts of entities, associations, many-to-many and inheritance
  read from the sources;
- every association's key columns are typed fields of its from entity.

Usage: corpusRoad.py VANTOR VANTOR_GFS SAVER ORM FOLDER [COUNTS]
"""
import filecmp
from collections import Counter
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

import corpusSourceCounts
from importSaved import SavedProject
from toolCopy import ToolFolder

VANTOR, DATA, SAVER, ORM, FOLDER = sys.argv[1:6]
COUNTS = sys.argv[6] if len(sys.argv) > 6 else None
FAILURES = []


def Fail(text):
    FAILURES.append(text)


def Short(name):
    return name.rsplit("\\", 1)[-1]


def Same(left, right):
    """Whether two folders hold the same files with the same contents."""
    compared = filecmp.dircmp(left, right)
    if compared.left_only or compared.right_only or compared.funny_files:
        return False
    _, mismatch, errors = filecmp.cmpfiles(left, right, compared.common_files, shallow=False)
    return not mismatch and not errors and all(Same(Path(left) / d, Path(right) / d) for d in compared.common_dirs)


def CheckPng(path):
    data = path.read_bytes() if path.exists() else b""
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        Fail(f"{path.name} is no PNG image")
        return
    width, height = int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    if width == 0 or height == 0:
        Fail(f"{path.name} is {width} x {height}")


def CheckCounts(document, counts):
    """The saved project against the hand-written table: each kind of row both ways."""
    kinds = ("module", "entity", "association", "embedded", "many-to-many", "inheritance")
    expected = {kind: [] for kind in kinds}
    for line in Path(counts).read_text().splitlines():
        row = line.split()
        if not row or row[0].startswith("#"):
            continue
        if row[0] not in expected:
            raise SystemExit(f"{counts}: unknown row [{line}]")
        expected[row[0]].append(" ".join(row[1:]))
    found = {kind: [] for kind in kinds}
    for module in document.iter("module"):
        found["module"].append(module.get("local-name"))
    for entity in document.iter("entity"):
        attributes = {a.get("name"): a.text for a in entity.findall("orm-attributes/attribute")}
        table = [attributes[name] for name in ("table", "tableName", "collection") if attributes.get(name)]
        found["entity"].append(f"{Short(entity.get('name'))} {table[0] if table else '-'} {len(entity.findall('field'))}")
    for association in document.iter("association"):
        keys = ",".join(f.get("from") for f in association.findall("association-field"))
        found["association"].append(f"{Short(association.get('from'))} {Short(association.get('to'))} {keys}".strip())
    for embedded in document.iter("embedded"):
        found["embedded"].append(f"{Short(embedded.get('from'))} {Short(embedded.get('to'))}")
    for entity in document.iter("entity"):
        for child in entity.findall("inheritance-child"):
            found["inheritance"].append(f"{Short(entity.get('name'))} {Short(child.get('derived-from'))}")
    for relation in document.iter("many-to-many"):
        sides = " ".join(Short(side.get("name")) for side in relation.findall("many-to-many-entity"))
        found["many-to-many"].append(f"{Short(relation.get('mn-entity'))} {sides}")
    for kind in expected:
        missing = sorted((Counter(expected[kind]) - Counter(found[kind])).elements())
        extra = sorted((Counter(found[kind]) - Counter(expected[kind])).elements())
        if missing or extra:
            Fail(f"{kind}: {len(found[kind])} imported, {len(expected[kind])} in the table; not imported: {missing}; "
                 f"not in the table: {extra}")


def CheckSourceCounts(document, expected):
    """The saved project against the counts read from the sources (corpusSourceCounts.py)."""
    found = {"entities": len(list(document.iter("entity"))), "associations": len(list(document.iter("association"))),
             "many-to-many": len(list(document.iter("many-to-many"))),
             "inheritance": sum(len(e.findall("inheritance-child")) for e in document.iter("entity"))}
    for kind, count in expected.items():
        if found[kind] != count:
            Fail(f"{kind}: {found[kind]} imported, {count} in the sources")
    print("counts from the sources: " + ", ".join(f"{count} {kind}" for kind, count in expected.items()))


# Associations whose key field the import leaves off its from entity, by corpus folder: a Doctrine 1
# relation of a column-aggregation child whose default local column only its base table would hold.
UNKEYED = {"symfony1-sfdoctrine": {("\\BlogArticle", "blog_author_id")}}


def CheckAssociationKeys(document, folder):
    """Each association's key columns are typed fields of its own from entity (an end resolved to
    another entity of the same local name gains an untyped field instead)."""
    entities = {entity.get("name"): entity for entity in document.iter("entity")}
    known = UNKEYED.get(folder, set())
    for association in document.iter("association"):
        owner = entities.get(association.get("from"))
        fields = {} if owner is None else {field.get("name"): field for field in owner.findall("field")}
        for pair in association.findall("association-field"):
            field = fields.get(pair.get("from"))
            if (field is None or not field.get("type")) and (association.get("from"), pair.get("from")) not in known:
                Fail(f"association {association.get('from')} > {association.get('to')}: key {pair.get('from')} is "
                     f"no typed field of {association.get('from')}")


def Main():
    folder = Path(FOLDER).resolve()
    with tempfile.TemporaryDirectory() as root:
        root = Path(root)
        env = ToolFolder(root, VANTOR, DATA, "projects")
        project = root / "projects" / folder.name
        shutil.copytree(folder, project, symlinks=True)
        outputs = {}
        for kind in ("png", "pdf"):
            output = root / "work" / f"{folder.name}.{kind}"
            run = subprocess.run([str(root / "bin" / "vantor"), "-import-project", str(project), "-orm", ORM.lower(),
                                  "-export-image", str(output)], cwd=root / "work", env=env, capture_output=True,
                                 text=True, timeout=300)
            if run.returncode != 0 or not output.exists():
                Fail(f"{kind}: status {run.returncode}:\n{(run.stdout + run.stderr)[-3000:]}")
            outputs[kind] = output
        CheckPng(outputs["png"])
        text = subprocess.run(["pdftotext", "-layout", str(outputs["pdf"]), "-"], capture_output=True, text=True).stdout
        if not Same(folder, project):
            Fail("the import changed the project folder")
        document = SavedProject(SAVER, ORM, project)
        names = [Short(entity.get("name")) for entity in document.iter("entity")]
        if not names:
            Fail("the import gives no entity")
        # An entity outside its module's namespace is drawn with the rest of its namespace before it.
        for name in names:
            if not re.search(r"(?<!\w)" + re.escape(name) + r"(?!\w)", text):
                Fail(f"entity {name} is not in the PDF")
        CheckAssociationKeys(document, folder.name)
        if COUNTS:
            CheckCounts(document, COUNTS)
        elif ORM.lower() in corpusSourceCounts.READERS:
            CheckSourceCounts(document, corpusSourceCounts.READERS[ORM.lower()](folder))
        print(f"{folder.name}: {len(names)} entities drawn")
    for failure in FAILURES:
        print(f"FAIL: {failure}")
    sys.exit(1 if FAILURES else 0)


Main()
