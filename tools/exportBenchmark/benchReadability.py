#!/usr/bin/python3
"""Readability benchmark against Graphviz: vantor's laid-out diagram and dot's layout of the same
tables, rows, relations and captions, measured from each one's own geometry by the same rules.

Cases: the generated projects of 100, 300, 1,000 and 3,000 entities (generateNestedProject.py),
every schema of SHARED/real-dbs loaded with its load.sh into each engine it has (the test servers
of the VK_TEST_* logins, and SQLite), and every application of SHARED/corpus that the tool imports.
vantor's geometry is the diagramLogic test program's readability report: the project laid out as
the export lays it out (an import first saved as a project by the session-services test program),
its boxes, route segments, caption rectangles and region caption tabs. dot lays out a graph of the
report's tables (as HTML-like labels in the diagram's font and size) and relations (labelled with
their captions) and writes -Tplain and -Tpdf in each run. From both:

- through a box: (segment, box) pairs where a segment of a relation runs inside a box that is not
  one of its ends (a dot segment is one Bezier piece of its spline);
- overlapping texts: pairs of text boxes sharing more than 1 square point: tables, relation
  captions (dot's at its label positions, sized as vantor's of the same text), region captions;
- route total and median: the relations' lengths in units of the tool's median table height;
- area per table: the canvas area a table, in units of the tool's median table area;
- PDF export: vantor's -export-image to PDF against dot -Tpdf, in paired runs of alternating order.

Last, vantor's PDF is read back (vantor/tests/pdfDiagram.py, as the readability test reads it):
its relation segments through boxes and pairs of words over each other, and whether its boxes are
the report's (a check that the report shows what the export draws).

    benchReadability.py --vantor BIN --data VANTOR_GFS --reporter DIAGRAMLOGIC_TESTS
                        --saver SESSION_SERVICES_TESTS --source SOURCE [--shared FOLDER]
                        [--sizes 100,300,1000,3000] [--repeats 1] [--only REGEX] [--work FOLDER]

Exit status 1 when an export, a report or a load fails.
"""

import argparse
import json
import math
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path
from xml.sax.saxutils import escape

from benchExport import SLOW_RUN, Tool, median, paired, ratio, run

HERE = Path(__file__).resolve().parent
GENERATOR = HERE / "generateNestedProject.py"
sys.path.insert(0, str(HERE.parent.parent / "vantor" / "tests"))
import pdfDiagram  # noqa: E402
from realSchemas import CORPUS_ORM, PG_SCHEMA, Engines, Loaded, LoadWithItsScript, Server  # noqa: E402

CURVE_STEPS = 8


def Report(reporter, project, output, env):
    status = subprocess.run([reporter, "--gtest_also_run_disabled_tests", "--gtest_filter=*ReadabilityReport*"],
                            env=dict(env, VK_READABILITY_REPORT="%s=%s" % (project, output)), capture_output=True,
                            text=True, timeout=1800)
    if status.returncode != 0 or not os.path.exists(output):
        raise RuntimeError("the readability report of %s failed:\n%s" % (project, status.stdout[-2000:]))
    with open(output, encoding="utf-8") as f:
        return json.load(f)


def Saved(saver, env, output, **imported):
    """The project the session-services test program saves after the import named by imported
    (engine and connection, or folder) for the ORM."""
    variables = {"VK_IMPORT_SAVE_" + k.upper(): v for k, v in imported.items()}
    test = "TheNamedDatabaseImportedAndItsProjectSaved" if "engine" in imported else \
        "TheNamedProjectFolderImportedAndItsProjectSaved"
    status = subprocess.run([saver, "--gtest_filter=DatabaseImportSave." + test],
                            env=dict(env, VK_IMPORT_SAVE_OUTPUT=str(output), **variables), capture_output=True,
                            text=True, timeout=1800)
    if status.returncode != 0 or not output.exists():
        raise RuntimeError("the import could not be saved:\n%s" % status.stdout[-2000:])
    return output


def Quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def WriteDot(path, report):
    """The report's tables and relations as a dot graph in the style of the export benchmark's."""
    lines = ["digraph er {", '  graph [dpi=72, fontname="Arial", fontsize=9];',
             '  node [shape=plaintext, fontname="Arial", fontsize=9];', '  edge [fontname="Arial", fontsize=9];']
    for i, box in enumerate(report["boxes"]):
        rows = "".join('<TR><TD ALIGN="LEFT">%s</TD></TR>' % escape(r) for r in box["rows"])
        lines.append('  t%d [label=<<TABLE BORDER="1" CELLBORDER="0" CELLSPACING="0" CELLPADDING="2">'
                     '<TR><TD BGCOLOR="#D2D2D2"><B>%s</B></TD></TR>%s</TABLE>>];' % (i, escape(box["name"]), rows))
    for relation in report["relations"]:
        a, b = relation["ends"]
        if a >= 0 and b >= 0:
            label = " [label=%s]" % Quoted(relation["text"]) if relation["captions"] and relation["text"] else ""
            lines.append("  t%d -> t%d%s;" % (a, b, label))
    lines.append("}")
    Path(path).write_text("\n".join(lines) + "\n", encoding="utf-8")


def Bezier(points):
    """A B-spline in Bezier form, as pieces flattened into polylines."""
    pieces = []
    for i in range(0, len(points) - 3, 3):
        p0, p1, p2, p3 = points[i:i + 4]
        piece = [p0]
        for step in range(1, CURVE_STEPS + 1):
            t = step / CURVE_STEPS
            u = 1 - t
            piece.append(tuple(u * u * u * p0[k] + 3 * u * u * t * p1[k] + 3 * u * t * t * p2[k] + t * t * t * p3[k]
                               for k in (0, 1)))
        pieces.append(piece)
    return pieces


def Figures(boxes, relations, texts, canvas):
    """The same rules on either tool's geometry. boxes: table rectangles; relations: (end boxes,
    pieces, each a polyline); texts: text rectangles; canvas: (width, height)."""
    entries = [(ends, list(zip(piece, piece[1:]))) for ends, pieces in relations for piece in pieces]
    cell = max(20.0, median([r[3] - r[1] for r in boxes]) if boxes else 20.0)
    through = {(n, box) for n, _, box in pdfDiagram.Crossings(boxes, entries, cell)}
    lengths = [sum(pdfDiagram.Length(p) for p in pieces) for _, pieces in relations]
    height = median([r[3] - r[1] for r in boxes]) if boxes else float("nan")
    area = median([pdfDiagram.Area(r) for r in boxes]) if boxes else float("nan")
    return {"through": len(through), "overlaps": len(pdfDiagram.Overlaps(texts, cell)),
            "route total": sum(lengths) / height if boxes else float("nan"),
            "route median": median(lengths) / height if lengths else float("nan"),
            "area per table": canvas[0] * canvas[1] / len(boxes) / area if boxes else float("nan")}


def VantorFigures(report):
    boxes = [tuple(b["box"]) for b in report["boxes"]]
    relations = []
    for r in report["relations"]:
        pieces = [[(s[0], s[1]), (s[2], s[3])] for s in r["segments"]]
        relations.append(({e for e in r["ends"] if e >= 0}, pieces))
    texts = boxes + [tuple(c) for r in report["relations"] for c in r["captions"]] + \
        [tuple(f["caption"]) for f in report["frames"]] + [tuple(c["box"]) for c in report["comments"]]
    return Figures(boxes, relations, texts, (report["width"], report["height"]))


def DotFigures(plain, report):
    """dot's -Tplain layout (inches, y upwards) in points."""
    sizes = {}
    for r in report["relations"]:
        if r["captions"]:
            c = r["captions"][0]
            sizes[r["text"]] = (c[2] - c[0], c[3] - c[1])
    index, boxes, relations, labels, canvas = {}, [], [], [], (0.0, 0.0)
    for line in Path(plain).read_text(encoding="utf-8").splitlines():
        if line.startswith("graph "):
            _, _, w, h = line.split()[:4]
            canvas = (float(w) * 72, float(h) * 72)
        elif line.startswith("node "):
            _, name, x, y, w, h = line.split()[:6]
            x, y, w, h = (float(v) * 72 for v in (x, y, w, h))
            index[name] = len(boxes)
            boxes.append((x - w / 2, y - h / 2, x + w / 2, y + h / 2))
        elif line.startswith("edge "):
            words = shlex.split(line)
            count = int(words[3])
            points = [(float(words[4 + 2 * i]) * 72, float(words[5 + 2 * i]) * 72) for i in range(count)]
            relations.append(({index[words[1]], index[words[2]]}, Bezier(points)))
            rest = words[4 + 2 * count:]
            if len(rest) >= 5:
                text, x, y = rest[0], float(rest[1]) * 72, float(rest[2]) * 72
                w, h = sizes.get(text, (5.5 * len(text) + 8, 13))
                labels.append((x - w / 2, y - h / 2, x + w / 2, y + h / 2))
    return Figures(boxes, relations, boxes + labels, canvas)


def Seconds(result, repeats):
    """The median wall time (peak memory is left out: a child's count starts before it runs)."""
    return "%.2f s" % result.time() + (" (1 run)" if len(result.times) < repeats else "")


def Pair(a, b, digits=0):
    f = "%%.%df" % digits
    return (f % a if not math.isnan(a) else "-") + " / " + (f % b if not math.isnan(b) else "-")


class Bench:
    def __init__(self, args):
        self.args = args
        self.work = Path(args.work or tempfile.mkdtemp(prefix="vantor-readability-bench-"))
        self.work.mkdir(parents=True, exist_ok=True)
        self.tool = Tool(args.vantor, args.data, str(self.work))
        self.rows, self.problems, self.refused = [], [], []
        self.wanted = re.compile(args.only or "")

    def Case(self, name, source, project):
        """One case: source the tool's input options, project a function giving the project file
        the report lays out."""
        if not self.wanted.search(name):
            return
        folder = self.work / re.sub(r"[^A-Za-z0-9_.-]", "_", name)
        folder.mkdir(exist_ok=True)
        try:
            report = Report(self.args.reporter, project(folder), folder / "report.json", self.tool.env)
            dot_file = folder / "graph.dot"
            WriteDot(dot_file, report)
            pdf, dot_pdf, plain = folder / "vantor.pdf", folder / "dot.pdf", folder / "dot.plain"
            v, d = paired(self.args.repeats, lambda: self.tool.export(source, str(pdf)),
                          lambda: run(["dot", "-Tpdf", "-o", str(dot_pdf), "-Tplain", "-o", str(plain),
                                       str(dot_file)]), "vantor PDF")
            for result in (v, d):
                for failure in result.failures:
                    self.problems.append("%s: %s" % (name, failure.replace("peer", "dot", 1)))
            if v.failures or d.failures:
                return
            mine, theirs = VantorFigures(report), DotFigures(plain, report)
            drawing = pdfDiagram.Read(str(pdf))
            read = (len(drawing.Crossings()), len(drawing.Overlaps()))
            same = len(drawing.boxes) == len(report["boxes"])
            if not same:
                self.problems.append("%s: the PDF shows %d boxes, the report %d: the report is not the export's "
                                     "layout" % (name, len(drawing.boxes), len(report["boxes"])))
            self.rows.append([
                name, "%d" % len(report["boxes"]), "%d" % len(report["relations"]),
                Pair(mine["through"], theirs["through"]), Pair(mine["overlaps"], theirs["overlaps"]),
                Pair(mine["route total"], theirs["route total"]), Pair(mine["route median"], theirs["route median"], 1),
                Pair(mine["area per table"], theirs["area per table"], 1),
                "%s / %s" % (Seconds(v, self.args.repeats), Seconds(d, self.args.repeats)), ratio(v, d),
                "%d / %d%s" % (read[0], read[1], "" if same else " (!)")])
            print("  %s measured" % name, flush=True)
        except (RuntimeError, subprocess.TimeoutExpired, OSError, ValueError) as error:
            self.problems.append("%s: %s" % (name, error))
        finally:
            if not self.args.work:
                shutil.rmtree(folder, ignore_errors=True)

    def Generated(self, size):
        folder = self.work / ("generated-%d" % size)
        subprocess.run([sys.executable, str(GENERATOR), str(folder), "--entities", str(size), "--name", "nested"],
                       check=True, stdout=subprocess.DEVNULL)
        project = folder / "nested.maroka"
        self.Case("generated %d" % size, ["-open-project", str(project)], lambda _: project)

    def Schema(self, folder, engine, files, copies):
        name = "%s (%s)" % (folder.name, engine)
        server = Server(engine)
        if not self.wanted.search(name):
            return
        if not server.Available():
            self.problems.append("%s: no VK_TEST_* login for %s" % (name, engine))
            return
        try:
            with Loaded(server, folder.name, files,
                        lambda s, database: LoadWithItsScript(s, folder, database, copies), self.work) as database:
                source = server.Arguments(database, PG_SCHEMA.get(folder.name, "public"))
                self.Case(name, source, lambda case: Saved(self.args.saver, self.tool.env, case / "saved.maroka",
                                                           engine=engine, connection=source[-1], orm="Doctrine2"))
        except RuntimeError as error:
            self.problems.append("%s: %s" % (name, error))

    def Application(self, folder):
        orm = CORPUS_ORM.get(folder.name)
        if not orm:
            self.problems.append("%s: no framework listed for it" % folder)
            return
        if not self.wanted.search(folder.name):
            return
        source = ["-import-project", str(folder), "-orm", orm]
        _, _, status, output = self.tool.export(source, str(self.work / "first.pdf"))
        errors = [line for line in output.splitlines() if line.startswith("Error: ")]
        if status == 1 and len(errors) == 1:
            # Not a layout to measure: the import refuses the application.
            self.refused.append("%s: %s" % (folder.name, errors[0][:200]))
            return
        self.Case(folder.name, source,
                  lambda case: Saved(self.args.saver, self.tool.env, case / "saved.maroka", folder=str(folder),
                                     orm=orm))

    def Print(self):
        header = ["case", "tables", "relations", "through a box (vantor / dot)", "overlapping texts (vantor / dot)",
                  "route total (vantor / dot)", "route median (vantor / dot)", "area per table (vantor / dot)",
                  "PDF export (vantor / dot)", "time ratio", "vantor PDF read back (through / words)"]
        print()
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        for row in self.rows:
            print("| " + " | ".join(row) + " |")
        print()
        print("Route lengths in median table heights, areas in median table areas, each tool's own.")
        for refused in self.refused:
            print("not measured, the import refuses it: " + refused)
        for problem in self.problems:
            print("FAILED: " + problem.splitlines()[0])
        return 1 if self.problems else 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vantor", required=True)
    parser.add_argument("--data", required=True, help="Vantor.gfs of the build")
    parser.add_argument("--reporter", required=True, help="the diagramLogic_tests program of the build")
    parser.add_argument("--saver", required=True, help="the ServicesProjectSession_tests program of the build")
    parser.add_argument("--shared", help="the folder with real-dbs/ and corpus/ (skipped when absent)")
    parser.add_argument("--sizes", default="100,300,1000,3000")
    parser.add_argument("--repeats", type=int, default=1, help="paired runs a case after one uncounted pair")
    parser.add_argument("--only", help="a regular expression: the cases to measure")
    parser.add_argument("--work", help="folder for the files (kept); default a temporary folder")
    args = parser.parse_args(argv)
    bench = Bench(args)
    print("vantor %s, dot %s, %d paired run(s) a case after one uncounted pair (a dot run over %.0f s is not "
          "repeated), files in %s" % (args.vantor, subprocess.run(["dot", "-V"], capture_output=True,
                                                                  text=True).stderr.strip(), args.repeats,
                                      SLOW_RUN, bench.work), flush=True)
    try:
        for size in (int(s) for s in args.sizes.split(",") if s):
            bench.Generated(size)
        shared = Path(args.shared) if args.shared else None
        if shared and (shared / "real-dbs").is_dir():
            copies = bench.work / "real-dbs"
            copies.mkdir(exist_ok=True)
            for folder in sorted(p for p in (shared / "real-dbs").iterdir() if (p / "LOAD").exists()):
                for engine, files in Engines(folder).items():
                    bench.Schema(folder, engine, files, copies)
        else:
            print("no real-dbs folder in %s: the real schemas are skipped" % shared)
        if shared and (shared / "corpus").is_dir():
            for folder in sorted(p for p in (shared / "corpus").iterdir() if p.is_dir()):
                bench.Application(folder)
        else:
            print("no corpus folder in %s: the applications are skipped" % shared)
    finally:
        if not args.work:
            shutil.rmtree(bench.work, ignore_errors=True)
    return bench.Print()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
