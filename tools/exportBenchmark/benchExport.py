#!/usr/bin/python3
"""Export benchmark against Graphviz: vantor and `dot` on the same tables and foreign keys.

For every size (by default 100, 1,000, 3,000 and 10,000 entities) the generator of
generateNestedProject.py writes a project with ten modules and nested regions and an ER graph of
the same tables for dot. In one run, with paired runs whose order alternates after one uncounted
run of each, it measures vantor's PNG, JPG and PDF export against dot -Tpng, -Tjpg and -Tpdf (wall
time and peak resident memory of each process), and prints their ratios, vantor's peak in KB an
entity, the output's pixel and page size, the share of the canvas the tables cover and the median
relation length against dot's (both drawn at one unit a pixel, text at 9 pixels). A size over 3,000
entities whose first dot run takes over 120 s is measured without dot (smaller ones wait for dot).
A 500-table SQLite database is exported through -import-database the same way. Then come the cost exponents from 1,000 entities (or the second size)
to the last, and the real schemas of the shared folder (its INDEX.md and load.sh) that have a
PostgreSQL form: each is loaded with load.sh where its database is missing, imported with
-import-database against postgresql_autodoc (its dot template) followed by dot, in paired runs.

    benchExport.py --vantor BIN --data VANTOR_GFS --figures DIAGRAMLOGIC_TESTS [--sizes 100,1000,3000,10000]
                   [--repeats 3] [--sqlite 500] [--real-dbs FOLDER | --real-dbs none] [--work FOLDER]

The logins of the database servers come from VK_TEST_PG_HOST, _PORT, _USER and _PASSWORD
(scripts/start-services.sh writes them); without them the real schemas are left out.
Exit status 1 when a vantor export fails (a JPEG side beyond libjpeg's limit is a refusal, not a
failure), its PNG does not open with the diagram's size, or pdftotext misses an entity's name.
"""

import argparse
import concurrent.futures
import json
import math
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from PIL import Image

Image.MAX_IMAGE_PIXELS = None
HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "generateNestedProject.py")
FORMATS = ("png", "jpg", "pdf")
# For sizes above DOT_LIMITED_FROM entities a dot run longer than DOT_LIMIT is stopped, and the size
# is measured without dot; smaller sizes wait for dot however long it takes (each of its runs over
# SLOW_RUN once).
DOT_LIMIT = 120.0
DOT_LIMITED_FROM = 3000
# A run of the peer that takes longer than this is not repeated; vantor is still run in every pair.
SLOW_RUN = 60.0


class Popen(subprocess.Popen):
    """A child reaped with wait4, which keeps its peak resident memory (peak_kib)."""

    peak_kib = float("nan")

    def _try_wait(self, wait_flags):
        try:
            pid, status, usage = os.wait4(self.pid, wait_flags)
        except ChildProcessError:
            return (self.pid, 0)
        if pid == self.pid:
            self.peak_kib = usage.ru_maxrss
        return (pid, status)


def run(command, env=None, cwd=None, limit=None):
    """Runs a command in a process group of its own; (wall seconds, peak resident MiB, exit status,
    output). A run beyond limit seconds is stopped and reports the status None."""
    start = time.monotonic()
    process = Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, cwd=cwd,
                    start_new_session=True)
    try:
        output, _ = process.communicate(timeout=limit)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        output, _ = process.communicate()
        return time.monotonic() - start, float("nan"), None, output.decode("utf-8", "replace")
    wall = time.monotonic() - start
    return wall, process.peak_kib / 1024.0, process.returncode, output.decode("utf-8", "replace")


def run_all(commands, env=None, limit=None):
    """Runs commands one after the other as one measurement: summed wall time, the largest peak,
    the first failing status (None when one was stopped) and the outputs."""
    wall, peak, status, output = 0.0, 0.0, 0, ""
    for command in commands:
        w, p, s, o = run(command, env=env, limit=limit)
        wall, peak, output = wall + w, max(peak, p), output + o
        if s != 0:
            return wall, peak, s, output
    return wall, peak, status, output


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


def dot_figures(dot_file, work, limit):
    """dot's layout: canvas (w, h) in points, the tables' areas, the edges' lengths; None when dot
    takes longer than limit seconds (None: no limit)."""
    out = os.path.join(work, "layout.json")
    _, _, status, output = run(["dot", "-Tjson", "-o", out, dot_file], limit=limit)
    if status != 0:
        if status is None:
            return None
        raise RuntimeError("dot -Tjson failed: " + output[-2000:])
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


# pdftotext reads a page in tiles of this many points a side, each starting this far from the last:
# on a page of thousands of tables it leaves out text of the whole page (PyMuPDF reads it all),
# and it finds every text of a tile. Tiles overlap by more than any table name is wide.
TEXT_TILE = 4096
TEXT_STEP = 3584


def missing_names(pdf, names):
    """The names that pdftotext does not find in the PDF, read in tiles (-raw, the order the page
    draws its text in: the reading order of a large page takes pdftotext hours)."""
    page = pdf_page(pdf)
    if not page:
        return list(names)
    tiles = [(x, y) for y in range(0, int(math.ceil(page[1])), TEXT_STEP)
             for x in range(0, int(math.ceil(page[0])), TEXT_STEP)]

    def text_of(tile):
        return subprocess.run(["pdftotext", "-q", "-raw", "-x", str(tile[0]), "-y", str(tile[1]), "-W",
                               str(TEXT_TILE), "-H", str(TEXT_TILE), pdf, "-"], capture_output=True, text=True,
                              errors="replace").stdout

    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        text = "".join("".join(t.split()) for t in pool.map(text_of, tiles))
    return [n for n in names if n not in text]


def banner_height(vantor):
    """The banner's height, which the export adds below the laid-out diagram: the build draws it
    (Diagram/ERD/banners of the build folder above the tool's bin folder)."""
    build = os.path.dirname(os.path.dirname(os.path.abspath(vantor)))
    with Image.open(os.path.join(build, "Diagram", "ERD", "banners", "modelBannerVantor.png")) as image:
        return image.size[1]


def median(values):
    return statistics.median(values) if values else float("nan")


def refused(output):
    """A JPEG export refused for a side beyond libjpeg's limit: the error names the size and PDF."""
    return "Error:" in output and "JPEG" in output and "PDF" in output


class Result:
    def __init__(self):
        self.times, self.memory, self.failures, self.refusals = [], [], [], []

    def add(self, measured, what, may_refuse=False):
        wall, peak, status, output = measured
        if status is None:
            self.failures.append("%s: stopped after %.0f s" % (what, wall))
            return
        if status != 0 and may_refuse and refused(output):
            self.refusals.append(output.strip().splitlines()[-1])
            return
        self.times.append(wall)
        self.memory.append(peak)
        if status != 0:
            self.failures.append("%s: status %d: %s" % (what, status, output.strip().splitlines()[-1:]))

    def ok(self):
        return bool(self.times) and not self.failures

    def time(self):
        return median(self.times)

    def peak(self):
        return max(self.memory) if self.memory else float("nan")


def paired(repeats, first, second, what, may_refuse=False):
    """Runs the two in pairs, the order alternating from pair to pair, after one uncounted run of
    each: the first run after a large process has given its memory back pays for the kernel's
    backing of fresh pages, whichever tool it is. second is None: vantor alone."""
    a, b = Result(), Result()
    first()
    if second:
        warm = second()
        if warm[0] >= SLOW_RUN:
            b.add(warm, "peer")  # too slow to repeat: its one run is this one
    for r in range(repeats):
        for which in ((0, 1) if r % 2 == 0 else (1, 0)):
            if which == 0:
                a.add(first(), what, may_refuse)
            elif second and (not b.times or b.times[0] < SLOW_RUN) and not b.failures:
                b.add(second(), "peer")
    return a, b


def dot_run(fmt, dot_file, out, limit=None):
    return run(["dot", "-T" + fmt, "-o", out, dot_file], limit=limit)


def measure(tool, source, peer, folder, repeats, with_dot=True):
    """Paired runs of vantor and the peer for each format. peer(fmt, output) makes the peer's
    measurement; None: vantor alone."""
    m = {}
    for fmt in FORMATS:
        out = os.path.join(folder, "vantor." + fmt)
        peer_out = os.path.join(folder, "peer." + fmt)
        second = (lambda fmt=fmt, peer_out=peer_out: peer(fmt, peer_out)) if peer and with_dot else None
        m[fmt], m["peer " + fmt] = paired(repeats, lambda out=out: tool.export(source, out), second, "vantor " + fmt,
                                          may_refuse=(fmt == "jpg"))
    m["png size"] = png_size(os.path.join(folder, "vantor.png"))
    m["pdf page"] = pdf_page(os.path.join(folder, "vantor.pdf"))
    m["peer png size"] = png_size(os.path.join(folder, "peer.png")) if peer and with_dot else None
    m["peer pdf page"] = pdf_page(os.path.join(folder, "peer.pdf")) if peer and with_dot else None
    return m


def fmt_run(result, repeats=None):
    if result.refusals:
        return "refused"
    if result.failures:
        return "failed"
    if not result.times:
        return "-"
    note = " (%d run%s)" % (len(result.times), "" if len(result.times) == 1 else "s") \
        if repeats and len(result.times) < repeats else ""
    return "%.2f s %.0f MB%s" % (result.time(), result.peak(), note)


def ratio(a, b):
    if not a.ok() or not b.ok():
        return "-"
    return "%.2f" % (a.time() / b.time())


def per_entity(m, count):
    return " / ".join("%.0f" % (m[f].peak() * 1024 / count) if m[f].ok() else "-" for f in FORMATS)


def problems_of(m, where):
    return ["%s, %s: %s" % (where, key, f) for key in FORMATS for f in m[key].failures]


def pg_login():
    names = ("VK_TEST_PG_HOST", "VK_TEST_PG_PORT", "VK_TEST_PG_USER", "VK_TEST_PG_PASSWORD")
    if not all(os.environ.get(n) for n in names[:3]):
        return None
    return {n.split("_")[-1].lower(): os.environ.get(n, "") for n in names}


def psql(login, database, query):
    env = dict(os.environ, PGPASSWORD=login["password"])
    done = subprocess.run(["psql", "-X", "-q", "-At", "-h", login["host"], "-p", login["port"], "-U", login["user"],
                           "-d", database, "-c", query], capture_output=True, text=True, env=env)
    return done.stdout.strip() if done.returncode == 0 else None


def real_schemas(folder):
    """The schemas of the shared folder with a PostgreSQL form, from load.sh's list."""
    done = subprocess.run(["bash", os.path.join(folder, "load.sh"), "list"], capture_output=True, text=True)
    return [line.split()[0] for line in done.stdout.splitlines() if "postgres" in line.split()[1:]]


def measure_real(tool, folder, login, work, repeats):
    """Each PostgreSQL schema: loaded where its database is missing, then vantor's import against
    postgresql_autodoc and dot. Rows of the table and the problems met."""
    rows, problems = [], []
    env = dict(os.environ, PGPASSWORD=login["password"])
    for name in real_schemas(folder):
        if psql(login, "postgres", "SELECT 1 FROM pg_database WHERE datname = '%s'" % name) != "1":
            done = subprocess.run(["bash", os.path.join(folder, "load.sh"), name, "postgres"], capture_output=True,
                                  text=True, env=dict(os.environ, **{"VK_TEST_PG_" + k.upper(): v
                                                                     for k, v in login.items()}))
            if done.returncode != 0:
                problems.append("%s: load.sh failed: %s" % (name, done.stderr.strip()[-300:]))
                continue
        # The schema with the most tables (musicbrainz keeps its tables apart from public).
        counts = psql(login, name, "SELECT table_schema, count(*) FROM information_schema.tables WHERE table_type = "
                                   "'BASE TABLE' AND table_schema NOT IN ('pg_catalog', 'information_schema') "
                                   "GROUP BY 1 ORDER BY 2 DESC, 1 LIMIT 1")
        if not counts:
            problems.append("%s: no tables" % name)
            continue
        schema, tables = counts.split("|")
        place = os.path.join(work, "real", name)
        os.makedirs(place, exist_ok=True)
        source = ["-import-database", "-orm", "doctrine2", "-type", "postgres", "-connection-string",
                  "host=%s;port=%s;database=%s;schema=%s;user=%s;password=%s;" % (
                      login["host"], login["port"], name, schema, login["user"], login["password"])]
        prefix = os.path.join(place, "autodoc")

        def peer(fmt, out, prefix=prefix, name=name, schema=schema):
            autodoc = ["postgresql_autodoc", "-d", name, "-h", login["host"], "-p", login["port"], "-u",
                       login["user"], "-s", schema, "-t", "dot", "-f", prefix]
            return run_all([autodoc, ["dot", "-T" + fmt, "-o", out, prefix + ".dot"]], env=env)

        m = measure(tool, source, peer, place, repeats)
        problems += problems_of(m, name)
        rows.append(["%s (%s, %s tables)" % (name, schema, tables)] + table_cells(m, repeats) +
                    ["%d x %d" % m["png size"] if m["png size"] else "-"])
    return rows, problems


def table_cells(m, repeats):
    cells = []
    for fmt in FORMATS:
        cells += [fmt_run(m[fmt]), fmt_run(m["peer " + fmt], repeats), ratio(m[fmt], m["peer " + fmt])]
    return cells


def find_real_dbs(option):
    if option == "none":
        return None
    for folder in ([option] if option else
                   [os.environ.get("VK_REAL_DBS", ""), os.path.join(HERE, "..", "..", "..", "shared", "real-dbs"),
                    os.path.join(HERE, "..", "..", "..", "..", "shared", "real-dbs")]):
        if folder and os.path.exists(os.path.join(folder, "load.sh")):
            return os.path.abspath(folder)
    return None


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vantor", required=True)
    parser.add_argument("--data", required=True, help="Vantor.gfs of the build")
    parser.add_argument("--figures", required=True, help="the diagramLogic_tests program of the build")
    parser.add_argument("--sizes", default="100,1000,3000,10000")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--sqlite", type=int, default=500, help="tables of the SQLite database (0: none)")
    parser.add_argument("--real-dbs", help="the folder of the real schemas (none: leave them out); by default "
                                           "$VK_REAL_DBS or the shared folder beside the checkout")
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
        limit = DOT_LIMIT if size > DOT_LIMITED_FROM else None
        dot = dot_figures(dot_file, folder, limit)
        m = measure(tool, ["-open-project", project], lambda fmt, out: dot_run(fmt, dot_file, out, limit), folder,
                    args.repeats, with_dot=dot is not None)
        times[size] = m
        problems += problems_of(m, "%d entities" % size)
        canvas = m["png size"]
        if canvas:
            expected = (math.ceil(figures["width"]) + 1, math.ceil(figures["height"] + banner_height(args.vantor)) + 1)
            if canvas != expected:
                problems.append("%d entities: the PNG is %d x %d pixels, the diagram %d x %d" % ((size,) + canvas +
                                                                                               expected))
        elif m["png"].ok():
            problems.append("%d entities: the PNG does not open with Pillow" % size)
        if m["pdf"].ok():
            with open(os.path.join(folder, "nested.json"), encoding="utf-8") as f:
                names = list(json.load(f)["tables"])
            missing = missing_names(os.path.join(folder, "vantor.pdf"), names)
            if missing:
                problems.append("%d entities: pdftotext misses %d entity names, %s first" % (size, len(missing),
                                                                                             missing[0]))
        area = (canvas[0] * canvas[1]) if canvas else figures["width"] * figures["height"]
        tables = sum((t[2] - t[0]) * (t[3] - t[1]) for t in figures["tables"])
        cover_v = tables / area if area else 0
        if dot:
            (dot_w, dot_h), dot_tables, dot_lengths = dot
            cover_d = "%.1f %%" % (100 * sum(dot_tables) / (dot_w * dot_h)) if dot_w * dot_h else "-"
            line_ratio = "%.2f" % (median(figures["relations"]) / median(dot_lengths)) if dot_lengths else "-"
        else:
            cover_d, line_ratio = "dot over %.0f s" % DOT_LIMIT, "-"
        rows.append(["%d" % size] + table_cells(m, args.repeats) + [
            per_entity(m, size), "%d x %d" % canvas if canvas else "-",
            "%d x %d" % m["peer png size"] if m["peer png size"] else "-",
            "%.0f x %.0f" % m["pdf page"] if m["pdf page"] else "-",
            "%.1f %% / %s" % (100 * cover_v, cover_d), line_ratio])
        print("  %d entities measured" % size, flush=True)

    if args.sqlite:
        folder = os.path.join(work, "sqlite")
        subprocess.run([sys.executable, GENERATOR, folder, "--sqlite", str(args.sqlite), "--name", "tables"],
                       check=True, stdout=subprocess.DEVNULL)
        database = os.path.join(folder, "tables.sqlite")
        source = ["-import-database", "-orm", "doctrine2", "-type", "sqlite", "-connection-string",
                  "filename=%s;" % database]
        dot_file = os.path.join(folder, "tables.dot")
        m = measure(tool, source, lambda fmt, out: dot_run(fmt, dot_file, out), folder, args.repeats)
        problems += problems_of(m, "SQLite")
        rows.append(["%d tables (SQLite)" % args.sqlite] + table_cells(m, args.repeats) + [
            per_entity(m, args.sqlite), "%d x %d" % m["png size"] if m["png size"] else "-",
            "%d x %d" % m["peer png size"] if m["peer png size"] else "-",
            "%.0f x %.0f" % m["pdf page"] if m["pdf page"] else "-", "-", "-"])

    header = ["entities"]
    for fmt in FORMATS:
        header += ["vantor " + fmt.upper(), "dot " + fmt.upper(), fmt.upper() + " ratio"]
    header += ["vantor KB an entity (PNG / JPG / PDF)", "vantor px", "dot px", "vantor PDF pt",
               "tables cover (vantor / dot)", "median line / dot's"]
    print()
    print("| " + " | ".join(header) + " |")
    print("|" + "---|" * len(header))
    for row in rows:
        print("| " + " | ".join(row) + " |")
    if len(sizes) >= 2:
        low = 1000 if 1000 in sizes and sizes[-1] > 1000 else (sizes[1] if len(sizes) > 2 else sizes[0])
        high = sizes[-1]
        print()
        print("cost exponent from %d to %d entities (time ~ entities^k):" % (low, high))
        for key in FORMATS + tuple("peer " + f for f in FORMATS):
            a, b = times[low][key], times[high][key]
            name = key.replace("peer", "dot")
            if not a.ok() or not b.ok():
                print("  %-8s -" % name)
                continue
            print("  %-8s k = %.2f" % (name, math.log(b.time() / a.time()) / math.log(high / low)))

    real = find_real_dbs(args.real_dbs)
    login = pg_login()
    if real and login and shutil.which("postgresql_autodoc"):
        real_rows, real_problems = measure_real(tool, real, login, work, args.repeats)
        problems += real_problems
        header = ["schema"]
        for fmt in FORMATS:
            header += ["vantor " + fmt.upper(), "autodoc + dot " + fmt.upper(), fmt.upper() + " ratio"]
        header.append("vantor px")
        print()
        print("Real PostgreSQL schemas of %s through -import-database against postgresql_autodoc + dot:" % real)
        print()
        print("| " + " | ".join(header) + " |")
        print("|" + "---|" * len(header))
        for row in real_rows:
            print("| " + " | ".join(row) + " |")
    else:
        print()
        print("real schemas left out: %s" % ("no folder" if not real else "no PostgreSQL login"
                                             if not login else "no postgresql_autodoc"))
    if problems:
        print()
        for p in problems:
            print("FAILED: " + p)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
