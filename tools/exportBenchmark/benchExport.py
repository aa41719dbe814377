#!/usr/bin/python3
"""Export benchmark against Graphviz: vantor and `dot` on the same tables and foreign keys.

For every size the generator of generateNestedProject.py writes a project with ten modules and
nested regions and an ER graph of the same tables for dot. In one run, with paired runs whose
order alternates after one uncounted run of each, it measures vantor's PNG and PDF export and
dot -Tpng and -Tpdf (wall time and peak resident memory of each process), and prints their
ratios, the output's pixel and page size, the share of the canvas the tables cover and the median
relation length against dot's (both drawn at one unit a pixel, text at 9 pixels). A 500-table
SQLite database is exported through -import-database the same way. Last come the cost exponents
from the second size to the last.

    benchExport.py --vantor BIN --data VANTOR_GFS --figures DIAGRAMLOGIC_TESTS [--sizes 100,300,1000,3000]
                   [--repeats 3] [--sqlite 500] [--work FOLDER]

Exit status 1 when a vantor export fails or its PNG does not open with the diagram's size.
"""

import argparse
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image

Image.MAX_IMAGE_PIXELS = None
HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "generateNestedProject.py")


def run(command, env=None, cwd=None):
    """Runs a command; (wall seconds, peak resident MiB, exit status, output)."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, cwd=cwd)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.monotonic() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    return wall, usage.ru_maxrss / 1024.0, process.returncode, output.decode("utf-8", "replace")


class Tool:
    """A copy of the built tool with its data file, settings kept in a folder of its own."""

    def __init__(self, vantor, data, work):
        self.folder = os.path.join(work, "tool")
        os.makedirs(os.path.join(self.folder, "home"), exist_ok=True)
        self.path = os.path.join(self.folder, "vantor")
        shutil.copy2(vantor, self.path)
        shutil.copy2(data, os.path.join(self.folder, "Vantor.gfs"))
        self.env = dict(os.environ, HOME=os.path.join(self.folder, "home"),
                        XDG_CONFIG_HOME=os.path.join(self.folder, "home", ".config"), QT_QPA_PLATFORM="offscreen",
                        LC_ALL="C.UTF-8")

    def export(self, source, output):
        return run([self.path] + source + ["-export-image", output], env=self.env)


def dot_figures(dot_file, work):
    """dot's layout: canvas (w, h) in points, the tables' areas, the edges' lengths."""
    out = os.path.join(work, "layout.json")
    subprocess.run(["dot", "-Tjson", "-o", out, dot_file], check=True)
    with open(out, encoding="utf-8") as f:
        graph = json.load(f)
    bb = [float(v) for v in graph["bb"].split(",")]
    tables = [float(o["width"]) * 72 * float(o["height"]) * 72 for o in graph.get("objects", []) if "width" in o]
    lengths = []
    for edge in graph.get("edges", []):
        points, tip = [], None
        for token in edge.get("pos", "").split():
            if token.startswith("e,"):
                tip = [float(v) for v in token[2:].split(",")]
            elif not token.startswith("s,"):
                points.append([float(v) for v in token.split(",")])
        length = 0.0
        for i in range(0, len(points) - 3, 3):
            previous = points[i]
            for step in range(1, 17):
                t = step / 16.0
                p = [(1 - t) ** 3 * points[i][k] + 3 * (1 - t) ** 2 * t * points[i + 1][k] +
                     3 * (1 - t) * t * t * points[i + 2][k] + t ** 3 * points[i + 3][k] for k in (0, 1)]
                length += math.dist(previous, p)
                previous = p
        if tip and points:
            length += math.dist(points[-1], tip)
        lengths.append(length)
    return (bb[2] - bb[0], bb[3] - bb[1]), tables, lengths


def vantor_figures(figures, project, work):
    out = os.path.join(work, "figures.json")
    env = dict(os.environ, VK_LAYOUT_FIGURES="%s=%s" % (project, out), QT_QPA_PLATFORM="offscreen",
               LC_ALL="C.UTF-8")
    _, _, status, output = run([figures, "--gtest_also_run_disabled_tests", "--gtest_filter=*LayoutFigures*"],
                               env=env)
    if status != 0:
        raise RuntimeError("the layout figures failed:\n" + output[-2000:])
    with open(out, encoding="utf-8") as f:
        return json.load(f)


def pdf_page(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    for line in info.splitlines():
        if line.startswith("Page size:"):
            parts = line.split()
            return float(parts[2]), float(parts[4])
    return None


def png_size(path):
    try:
        with Image.open(path) as image:
            return image.size
    except Exception:
        return None


def median(values):
    return statistics.median(values) if values else float("nan")


class Result:
    def __init__(self):
        self.times, self.memory, self.failures = [], [], []

    def add(self, measured, what):
        wall, peak, status, output = measured
        self.times.append(wall)
        self.memory.append(peak)
        if status != 0:
            self.failures.append("%s: status %d: %s" % (what, status, output.strip().splitlines()[-1:]))

    def time(self):
        return median(self.times)

    def peak(self):
        return max(self.memory) if self.memory else float("nan")


# A run of the peer that takes longer than this is not repeated (dot's layout of the largest
# graph takes minutes); vantor is still run in every pair.
SLOW_RUN = 60.0


def paired(repeats, first, second):
    """Runs the two in pairs, the order alternating from pair to pair, after one uncounted run of
    each: the first run after a large process has given its memory back pays for the kernel's
    backing of fresh pages, whichever tool it is."""
    a, b = Result(), Result()
    first()
    warm = second()
    if warm[0] >= SLOW_RUN:
        # Too slow to repeat: the one run of the peer is this one.
        b.add(warm, "dot")
    for r in range(repeats):
        for which in ((0, 1) if r % 2 == 0 else (1, 0)):
            if which == 0:
                a.add(first(), "vantor")
            elif not b.times or b.times[0] < SLOW_RUN:
                b.add(second(), "dot")
    return a, b


def measure(tool, source, dot_file, work, repeats, with_jpg=True):
    """Paired PNG and PDF runs of vantor and dot, and one JPEG run of vantor."""
    png, pdf, jpg = (os.path.join(work, "vantor." + e) for e in ("png", "pdf", "jpg"))
    dot_png, dot_pdf = os.path.join(work, "dot.png"), os.path.join(work, "dot.pdf")
    v_png, d_png = paired(repeats, lambda: tool.export(source, png), lambda: run(["dot", "-Tpng", "-o", dot_png,
                                                                                  dot_file]))
    v_pdf, d_pdf = paired(repeats, lambda: tool.export(source, pdf), lambda: run(["dot", "-Tpdf", "-o", dot_pdf,
                                                                                  dot_file]))
    v_jpg = Result()
    if with_jpg:
        v_jpg.add(tool.export(source, jpg), "vantor jpg")
    return {"png": v_png, "pdf": v_pdf, "jpg": v_jpg, "dot png": d_png, "dot pdf": d_pdf,
            "png size": png_size(png), "pdf page": pdf_page(pdf), "dot png size": png_size(dot_png),
            "dot pdf page": pdf_page(dot_pdf), "jpg output": v_jpg.failures}


def fmt_run(result, repeats=None):
    if result.failures:
        return "failed"
    note = " (%d run%s)" % (len(result.times), "" if len(result.times) == 1 else "s") \
        if repeats and len(result.times) < repeats else ""
    return "%.2f s %.0f MB%s" % (result.time(), result.peak(), note)


def ratio(a, b):
    if a.failures or b.failures or not b.times:
        return "-"
    return "%.2f" % (a.time() / b.time())


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vantor", required=True)
    parser.add_argument("--data", required=True, help="Vantor.gfs of the build")
    parser.add_argument("--figures", required=True, help="the diagramLogic_tests program of the build")
    parser.add_argument("--sizes", default="100,300,1000,3000")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--sqlite", type=int, default=500, help="tables of the SQLite database (0: none)")
    parser.add_argument("--work", help="folder for the files (kept); default a temporary folder")
    args = parser.parse_args(argv)
    sizes = [int(s) for s in args.sizes.split(",") if s]
    work = args.work or tempfile.mkdtemp(prefix="vantor-bench-")
    os.makedirs(work, exist_ok=True)
    tool = Tool(args.vantor, args.data, work)
    print("vantor %s, dot %s, %d paired runs a size after one uncounted pair, files in %s" % (
        args.vantor, subprocess.run(["dot", "-V"], capture_output=True, text=True).stderr.strip(), args.repeats,
        work), flush=True)

    rows, problems, times = [], [], {}
    for size in sizes:
        folder = os.path.join(work, str(size))
        subprocess.run([sys.executable, GENERATOR, folder, "--entities", str(size), "--name", "nested"], check=True,
                       stdout=subprocess.DEVNULL)
        project, dot_file = os.path.join(folder, "nested.maroka"), os.path.join(folder, "nested.dot")
        figures = vantor_figures(args.figures, project, folder)
        (dot_w, dot_h), dot_tables, dot_lengths = dot_figures(dot_file, folder)
        m = measure(tool, ["-open-project", project], dot_file, folder, args.repeats)
        times[size] = m
        for key in ("png", "pdf", "jpg"):
            problems += ["%d entities, %s: %s" % (size, key, f) for f in m[key].failures]
        canvas = m["png size"]
        if canvas:
            expected = (math.ceil(figures["width"]) + 1, None)
            if canvas[0] != expected[0]:
                problems.append("%d entities: the PNG is %d pixels wide, the diagram %d" % (size, canvas[0],
                                                                                           expected[0]))
        elif not m["png"].failures:
            problems.append("%d entities: the PNG does not open with Pillow" % size)
        if size == 1000 and not m["png"].failures and m["png"].peak() >= 300:
            problems.append("1000 entities: the PNG export peaks at %.0f MB, not under 300 MB" % m["png"].peak())
        area = (canvas[0] * canvas[1]) if canvas else figures["width"] * figures["height"]
        tables = sum((t[2] - t[0]) * (t[3] - t[1]) for t in figures["tables"])
        cover_v = tables / area if area else 0
        cover_d = sum(dot_tables) / (dot_w * dot_h) if dot_w * dot_h else 0
        line_ratio = median(figures["relations"]) / median(dot_lengths) if dot_lengths else float("nan")
        rows.append([
            "%d" % size, fmt_run(m["png"]), fmt_run(m["dot png"], args.repeats), ratio(m["png"], m["dot png"]),
            fmt_run(m["pdf"]), fmt_run(m["dot pdf"], args.repeats), ratio(m["pdf"], m["dot pdf"]),
            fmt_run(m["jpg"]) if not m["jpg"].failures else "refused",
            "%d x %d" % canvas if canvas else "-",
            "%d x %d" % m["dot png size"] if m["dot png size"] else "-",
            "%.0f x %.0f" % m["pdf page"] if m["pdf page"] else "-",
            "%.0f x %.0f" % m["dot pdf page"] if m["dot pdf page"] else "-",
            "%.1f %% / %.1f %%" % (100 * cover_v, 100 * cover_d), "%.2f" % line_ratio])
        print("  %d entities measured" % size, flush=True)

    if args.sqlite:
        folder = os.path.join(work, "sqlite")
        subprocess.run([sys.executable, GENERATOR, folder, "--sqlite", str(args.sqlite), "--name", "tables"],
                       check=True, stdout=subprocess.DEVNULL)
        database = os.path.join(folder, "tables.sqlite")
        source = ["-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                  "filename=%s;" % database]
        m = measure(tool, source, os.path.join(folder, "tables.dot"), folder, args.repeats)
        for key in ("png", "pdf", "jpg"):
            problems += ["SQLite, %s: %s" % (key, f) for f in m[key].failures]
        rows.append([
            "%d tables (SQLite)" % args.sqlite, fmt_run(m["png"]), fmt_run(m["dot png"]),
            ratio(m["png"], m["dot png"]), fmt_run(m["pdf"]), fmt_run(m["dot pdf"]), ratio(m["pdf"], m["dot pdf"]),
            fmt_run(m["jpg"]) if not m["jpg"].failures else "refused",
            "%d x %d" % m["png size"] if m["png size"] else "-",
            "%d x %d" % m["dot png size"] if m["dot png size"] else "-",
            "%.0f x %.0f" % m["pdf page"] if m["pdf page"] else "-",
            "%.0f x %.0f" % m["dot pdf page"] if m["dot pdf page"] else "-", "-", "-"])

    header = ["entities", "vantor PNG", "dot PNG", "PNG ratio", "vantor PDF", "dot PDF", "PDF ratio", "vantor JPG",
              "vantor px", "dot px", "vantor PDF pt", "dot PDF pt", "tables cover (vantor / dot)",
              "median line / dot's"]
    print()
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    if len(sizes) >= 2:
        low, high = sizes[1] if len(sizes) > 2 else sizes[0], sizes[-1]
        print()
        print("cost exponent from %d to %d entities (time ~ entities^k):" % (low, high))
        for key in ("png", "pdf", "dot png", "dot pdf"):
            a, b = times[low][key], times[high][key]
            if a.failures or b.failures:
                print("  %-8s -" % key)
                continue
            print("  %-8s k = %.2f" % (key, math.log(b.time() / a.time()) / math.log(high / low)))
    if problems:
        print()
        for p in problems:
            print("FAILED: " + p)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
