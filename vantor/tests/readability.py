#!/usr/bin/python3
"""Diagrams a reader can follow, read back from each exported PDF's own drawing (pdfDiagram.py):
no relation segment runs through a box it does not join, no two words are drawn over each other,
every relation line ends at a box and every table of the input is a box of the page.

    readability.py VANTOR VANTOR_GFS SOURCE_FOLDER SHARED_FOLDER

Cases, each exported by a copy of the built tool to PDF:
- the shop sample and the generated projects of 100, 300, 1,000 and 3,000 entities
  (tools/exportBenchmark/generateNestedProject.py);
- the real schemas of readabilitySchemas/, loaded into SQLite and, with the VK_TEST_* logins, into
  the MariaDB and PostgreSQL test servers (skipped with a message when unset, failed when CI=true),
  and drawn with -import-database;
- the real applications copied into vantor/data/tests/corpus, drawn with -import-project;
- when SHARED_FOLDER exists (VK_SHARED_FOLDER names another), every schema of its real-dbs/,
  loaded with its load.sh into every engine it has, and every application of its corpus/.
First the reader itself is checked, on drawings made for it and on the tool's drawing of stored
layouts that put tables on each other and a line through a table.

Cases whose layout is not fixed yet are listed in LAYOUT_NOT_YET_FIXED: their figures are printed
and do not fail the test, and one that passes says that it can leave the list. Applications whose
import the tool refuses are listed in IMPORT_REFUSED: their run ends with one error line, or
imports and is judged.
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import pdfDiagram
from realSchemas import CORPUS_ORM, PG_SCHEMA, Engines, Loaded, LoadWithItsScript, Run, Server

VANTOR, GFS, SOURCE = sys.argv[1], sys.argv[2], Path(sys.argv[3]).resolve()
SHARED = Path(os.environ.get("VK_SHARED_FOLDER") or sys.argv[4])
HERE = Path(__file__).resolve().parent
GENERATOR = SOURCE / "tools" / "exportBenchmark" / "generateNestedProject.py"
SIZES = (100, 300, 1000, 3000)

# Cases whose drawing still has relation lines through tables or words over words, each with the
# reason in a comment; a case that passes says that it can leave the list. Every case is readable
# now, so the list is empty and any crossing or overlap fails the test.
LAYOUT_NOT_YET_FIXED = {
}

# Applications whose import the tool refuses, with a part of its one error line; one that
# imports is drawn and judged, and says that it can leave the list.
IMPORT_REFUSED = {
}

# The copies in vantor/data/tests/corpus that this test draws on every run.
CORPUS_COPIES = ("koel", "croogo", "propel2", "mongodb-odm-2.10")
# VK_READABILITY_CASES, a regular expression, picks the cases to run (all by default).
WANTED = re.compile(os.environ.get("VK_READABILITY_CASES", ""))
FAILURES = []
ROOT = Path(tempfile.mkdtemp(prefix="vantor-readability-"))
BIN, WORK, HOME, TMP = (ROOT / n for n in ("bin", "work", "home", "tmp"))
for folder in (BIN, WORK, HOME, TMP):
    folder.mkdir()
shutil.copy(VANTOR, BIN / "vantor")
shutil.copy(GFS, BIN / "Vantor.gfs")
ENV = dict(os.environ, HOME=str(HOME), XDG_CONFIG_HOME=str(HOME / ".config"), QT_QPA_PLATFORM="offscreen",
           LC_ALL="C.UTF-8", TMPDIR=str(TMP), XDG_RUNTIME_DIR=str(TMP))


def Fail(text):
    FAILURES.append(text)
    print("FAIL: " + text, flush=True)


def Check(condition, text):
    if not condition:
        Fail(text)
    return bool(condition)


# -- the reader on drawings made for it ---------------------------------------------------

def Made(path, boxes, lines=(), captions=()):
    """A page drawn as the tool draws: boxes with a header band over their rows, polylines with
    a tick at each end, captions in framed labels."""
    import fitz
    document = fitz.open()
    page = document.new_page(width=400, height=300)
    for x, y, title, rows in boxes:
        w, h = 90, 15 + 13 * len(rows) + 4
        page.draw_rect(fitz.Rect(x, y, x + w, y + h), color=(0.6, 0.6, 0.6), fill=(1, 1, 1))
        page.draw_rect(fitz.Rect(x, y, x + w, y + 15), color=(0.6, 0.6, 0.6), fill=(0.82, 0.82, 0.82))
        page.draw_rect(fitz.Rect(x, y + 14, x + w, y + h), color=(0.6, 0.6, 0.6), fill=(1, 1, 1))
        page.insert_text((x + 4, y + 11), title, fontsize=9)
        for n, row in enumerate(rows):
            page.insert_text((x + 4, y + 27 + 13 * n), row, fontsize=9)
    for pieces in lines:
        for points in pieces:
            page.draw_polyline([fitz.Point(*p) for p in points], color=(0.2, 0.4, 0.7))
        for x, y in (pieces[0][0], pieces[-1][-1]):
            page.draw_line(fitz.Point(x - 4, y - 4), fitz.Point(x + 2, y + 2), color=(0.2, 0.4, 0.7))
    for x, y, text in captions:
        page.draw_rect(fitz.Rect(x, y, x + 6 * len(text) + 8, y + 13), color=(0.2, 0.4, 0.7), fill=(1, 1, 1))
        page.insert_text((x + 4, y + 10), text, fontsize=9)
    document.save(str(path))
    document.close()


def ReaderOnMadeDrawings():
    rows = ["id : integer", "name : string"]
    a, b, c = (20, 100, "Alpha", rows), (280, 100, "Beta", rows), (150, 100, "Gamma", rows)
    # (what, boxes, lines, captions, expected boxes, relations, crossings, overlaps, dangling ends)
    cases = [
        ("two joined tables", [a, b], [[[(110, 120), (280, 120)]]], [(170, 113, "joins")], 2, 1, 0, 0, 0),
        ("a line through a third table", [a, b, c], [[[(110, 120), (280, 120)]]], [], 3, 1, 1, 0, 0),
        ("a line along a table's border", [a, b, c], [[[(110, 100), (280, 100)]]], [], 3, 1, 0, 0, 0),
        ("a line around a table", [a, b, c], [[[(65, 100), (65, 60), (325, 60), (325, 100)]]], [], 3, 1, 0, 0, 0),
        ("a line drawn in two pieces, the second through a table",
         [a, b, c], [[[(65, 147), (65, 200), (130, 200)], [(130, 200), (130, 124), (280, 124)]]], [], 3, 1, 1, 0, 0),
        ("a caption over a row", [a, b], [[[(110, 120), (280, 120)]]], [(24, 115, "over")], 2, 1, 0, 1, 0),
        ("captions over each other", [a, b], [[[(110, 120), (280, 120)]]], [(150, 60, "first"), (158, 64, "second")],
         2, 1, 0, 1, 0),
        ("a line that ends nowhere", [a, b], [[[(110, 120), (200, 120), (200, 250)]]], [], 2, 1, 0, 0, 1),
    ]
    for what, boxes, lines, captions, *expected in cases:
        path = WORK / "made.pdf"
        Made(path, boxes, lines, captions)
        drawing = pdfDiagram.Read(str(path))
        figures = drawing.Figures()
        found = [figures[k] for k in ("boxes", "relations", "crossings", "overlaps", "dangling")]
        Check(found == expected, "the reader on %s: boxes, relations, crossings, overlapping words and dangling ends "
                                 "%s, not %s" % (what, found, expected))


# -- exports -------------------------------------------------------------------------------

def Export(name, arguments):
    """The tool's export of the input to WORK/NAME.pdf: (path, status, console)."""
    output = WORK / (re.sub(r"[^A-Za-z0-9_.-]", "_", name) + ".pdf")
    output.unlink(missing_ok=True)
    try:
        result = subprocess.run([str(BIN / "vantor"), *arguments, "-export-image", str(output)], cwd=WORK, env=ENV,
                                capture_output=True, text=True, timeout=600)
    except subprocess.TimeoutExpired:
        return output, None, "still running after 600 s"
    CheckStreams(name, result.stdout, result.stderr)
    return output, result.returncode, result.stdout + result.stderr


CAPTIONS_LINE = re.compile(r"relation captions? left out")


def CheckStreams(name, out, err):
    """What goes wrong goes to standard error: a warning or error line, and the line that counts the
    relation captions the drawing left out, which is a warning."""
    for line in out.splitlines():
        Check(not line.startswith(("Warning:", "Error:")) and not CAPTIONS_LINE.search(line),
              "%s: a warning or error on standard output: %s" % (name, line))
    for line in err.splitlines():
        Check(not CAPTIONS_LINE.search(line) or line.startswith("Warning: "),
              "%s: a warning without its prefix: %s" % (name, line))


def Judge(name, arguments, tables=None, relations=None):
    """Exports one case and reads its drawing back; the case's figures, or None."""
    if not WANTED.search(name):
        return None
    start = time.monotonic()
    output, status, console = Export(name, arguments)
    errors = [line for line in console.splitlines() if line.startswith("Error: ")]
    if name in IMPORT_REFUSED:
        if status != 0:
            Check(status == 1 and len(errors) == 1 and IMPORT_REFUSED[name] in errors[0],
                  "%s: the import ends with status %s and %s, not one error naming [%s]" % (
                      name, status, errors, IMPORT_REFUSED[name]))
            print("%s: import refused, as listed: %s" % (name, errors[0][:120] if errors else "-"), flush=True)
            return None
        print("%s: imported: remove it from IMPORT_REFUSED" % name, flush=True)
    if not Check(status == 0 and output.exists(), "%s: the export ended with status %s and %s:\n%s" % (
            name, status, "a file" if output.exists() else "no file", console[-3000:])):
        return None
    try:
        drawing = pdfDiagram.Read(str(output))
    except Exception as error:  # a file the reader can't take is a failed export
        Fail("%s: %s does not read as a one-page PDF: %s" % (name, output.name, error))
        return None
    figures = drawing.Figures()
    crossings, overlaps = drawing.Crossings(), drawing.Overlaps()
    Check(tables is None or figures["boxes"] == tables,
          "%s: %s shows %d boxes, the input has %s tables" % (name, output.name, figures["boxes"], tables))
    Check(relations is None or figures["relations"] == relations,
          "%s: %s shows %d relation lines, the input has %s relations" % (name, output.name, figures["relations"],
                                                                         relations))
    Check(figures["dangling"] == 0, "%s: %s has %d relation ends at no box" % (name, output.name, figures["dangling"]))
    readable = not crossings and not overlaps
    problem = "%s: %s has %d relation segments through boxes they do not join and %d pairs of words drawn over " \
              "each other:\n  %s" % (name, output.name, len(crossings), len(overlaps),
                                      "\n  ".join(drawing.Describe(crossings, overlaps)))
    if name in LAYOUT_NOT_YET_FIXED:
        note = "now readable: remove it from LAYOUT_NOT_YET_FIXED" if readable else "expected failure"
    else:
        note = "readable" if readable else "FAILED"
        Check(readable, problem)
    print("%s: %d boxes, %d relations, %d segments; %d crossings, %d overlapping words; %.1f s (%s)" % (
        name, figures["boxes"], figures["relations"], figures["segments"], len(crossings), len(overlaps),
        time.monotonic() - start, note), flush=True)
    output.unlink(missing_ok=True)
    return figures


# -- the tool's drawing of stored layouts ---------------------------------------------------

def StoredLayouts():
    """Stored positions and middle points are drawn as stored: the reader finds what they break."""
    # (what, attributes set on the sample's elements, least crossings, least overlaps)
    cases = [
        ("tables stored on each other",
         {'<entity name="Customer"': ' position-x="20" position-y="40"',
          '<entity name="Order"': ' position-x="30" position-y="48"'}, 0, 1),
        ("a stored middle point that takes a line through a table",
         {'<entity name="Customer"': ' position-x="20" position-y="40"',
          '<entity name="Order"': ' position-x="400" position-y="300"',
          '<entity name="OrderItem"': ' position-x="200" position-y="150"',
          '<association from="Order" to="Customer"': ' center-position-x="1" center-position-y="1"'}, 1, 0),
    ]
    for n, (what, attributes, crossings, overlaps) in enumerate(cases):
        folder = WORK / ("stored-%d" % n)
        shutil.copytree(SOURCE / "samples" / "shop", folder)
        project = folder / "shop.maroka"
        text = project.read_text()
        missing = [element for element in attributes if element not in text]
        if not Check(not missing, "%s: the sample has no %s any more" % (what, missing)):
            continue
        for element, added in attributes.items():
            text = text.replace(element, element + added, 1)
        project.write_text(text)
        output, status, console = Export("stored-%d" % n, ["-open-project", str(project)])
        if not Check(status == 0, "%s: status %s:\n%s" % (what, status, console[-2000:])):
            continue
        drawing = pdfDiagram.Read(str(output))
        found = (len(drawing.Crossings()), len(drawing.Overlaps()))
        Check(found[0] >= crossings and found[1] >= overlaps and drawing.Figures()["boxes"] == 6,
              "the reader on the tool's drawing of %s: %d crossings and %d overlapping words, not at least %d and %d"
              % (what, found[0], found[1], crossings, overlaps))


# -- databases -----------------------------------------------------------------------------

SKIPPED = set()


def Schema(name, engine, files, load):
    """Loads a schema with load(server, database) and judges its drawing; the databases are
    dropped after."""
    server = Server(engine)
    if not WANTED.search("%s (%s)" % (name, engine)):
        return
    if not server.Available():
        SKIPPED.add(engine)
        return
    try:
        with Loaded(server, name, files, load, WORK) as database:
            schema = PG_SCHEMA.get(name, "public")
            Judge("%s (%s)" % (name, engine), server.Arguments(database, schema),
                  tables=server.Tables(database, schema))
    except RuntimeError as error:
        Fail("%s on %s: %s" % (name, engine, error))


def FixtureSchemas():
    for folder in sorted(p for p in (HERE / "readabilitySchemas").iterdir() if p.is_dir()):
        for engine, files in Engines(folder).items():
            def Load(server, database, files=files):
                server.Create(database)
                for path in files:
                    server.Load(database, path)
            Schema(folder.name, engine, files, Load)


def SharedSchemas(done):
    real = SHARED / "real-dbs"
    copies = WORK / "real-dbs"
    copies.mkdir()
    for folder in sorted(p for p in real.iterdir() if (p / "LOAD").exists()):
        for engine, files in Engines(folder).items():
            if (folder.name, engine) not in done:
                Schema(folder.name, engine, files,
                       lambda server, database, folder=folder: LoadWithItsScript(server, folder, database, copies))


# -- main -----------------------------------------------------------------------------------

def Main():
    start = time.monotonic()
    try:
        ReaderOnMadeDrawings()
        StoredLayouts()
        Judge("shop sample", ["-open-project", str(SOURCE / "samples" / "shop" / "shop.maroka")], 6, 5)
        for size in (s for s in SIZES if WANTED.search("generated %d" % s)):
            folder = WORK / ("generated-%d" % size)
            Run([sys.executable, str(GENERATOR), str(folder), "--entities", str(size), "--name", "nested"])
            counts = json.loads((folder / "nested.json").read_text())
            Judge("generated %d" % size, ["-open-project", str(folder / "nested.maroka")], size,
                  counts["associations"])
            shutil.rmtree(folder)
        FixtureSchemas()
        corpus = SOURCE / "vantor" / "data" / "tests" / "corpus"
        for name in CORPUS_COPIES:
            Judge(name, ["-import-project", str(corpus / name), "-orm", CORPUS_ORM[name]])
        if (SHARED / "real-dbs").is_dir():
            done = {(f.name, e) for f in (HERE / "readabilitySchemas").iterdir() if f.is_dir() for e in Engines(f)}
            SharedSchemas(done)
        else:
            print("the shared schemas are skipped: no folder %s" % (SHARED / "real-dbs"))
        if (SHARED / "corpus").is_dir():
            for folder in sorted(p for p in (SHARED / "corpus").iterdir() if p.is_dir()):
                if folder.name in CORPUS_COPIES:
                    continue
                if folder.name not in CORPUS_ORM:
                    Fail("%s: no framework listed for it in CORPUS_ORM" % folder)
                    continue
                Judge(folder.name, ["-import-project", str(folder), "-orm", CORPUS_ORM[folder.name]])
        else:
            print("the shared applications are skipped: no folder %s" % (SHARED / "corpus"))
    finally:
        shutil.rmtree(ROOT, ignore_errors=True)
    if SKIPPED:
        text = "server cases skipped, no login variables for: " + ", ".join(sorted(SKIPPED))
        if os.environ.get("CI") == "true":
            Fail(text)
        else:
            print(text)
    print("%.0f s" % (time.monotonic() - start))
    if FAILURES:
        print("%d failures:\n%s" % (len(FAILURES), "\n".join("FAIL: " + f.splitlines()[0] for f in FAILURES)))
        return 1
    print("readability: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(Main())
