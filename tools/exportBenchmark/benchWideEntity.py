#!/usr/bin/python3
"""Benchmark of one entity with many fields against Graphviz (not a timed test).

For every size a project with one entity of N fields is written, and a dot graph with one record
node of the same N rows. In one run, with paired runs whose order alternates, vantor's PDF export
and `dot -Tpdf` are timed (wall time and peak resident memory of each process, the median of the
repeats); the table gives both, their ratio and the cost exponent from each size to the next
(1 is linear, 2 quadratic).

    benchWideEntity.py --vantor BIN --data VANTOR_GFS [--sizes 1000,2000,4000,20000] [--repeats 3]
                       [--format pdf] [--work FOLDER]

Exit status 1 when an export fails.
"""

import argparse
import math
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TYPES = [("integer", 0), ("string", 255), ("datetime", 0), ("decimal", 12), ("boolean", 0), ("text", 0)]


def run(command, env=None, cwd=None):
    """Runs a command; (wall seconds, peak resident MiB, exit status, output)."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, cwd=cwd)
    output = process.stdout.read()
    _, status, usage = os.wait4(process.pid, 0)
    return (time.monotonic() - start, usage.ru_maxrss / 1024.0, os.waitstatus_to_exitcode(status),
            output.decode("utf-8", "replace"))


def write_inputs(folder, fields):
    """The project and the dot graph of one entity with `fields` fields."""
    rows = [("id", "integer", 0)] + [("field%05d" % i,) + TYPES[i % len(TYPES)] for i in range(1, fields)]
    project = os.path.join(folder, "wide%d.maroka" % fields)
    with open(project, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<maroka version="1.1.3.1584" orm="Doctrine2" name="Wide">\n'
                  '  <module name="Main" namespace="\\Wide">\n    <entity name="Wide">\n')
        for index, (name, kind, size) in enumerate(rows):
            extra = ' primary="true" auto-increment="true" required="true"' if index == 0 else ""
            sized = ' size="%d"' % size if size else ""
            out.write('      <field name="%s" type="%s"%s%s/>\n' % (name, kind, sized, extra))
        out.write("    </entity>\n  </module>\n</maroka>\n")
    graph = os.path.join(folder, "wide%d.dot" % fields)
    with open(graph, "w", encoding="utf-8") as out:
        label = "|".join("%s : %s%s\\l" % (name, kind, "(%d)" % size if size else "") for name, kind, size in rows)
        out.write('digraph wide {\n  node [shape=record, fontname="Arial", fontsize=9];\n')
        out.write('  Wide [label="{Wide|%s}"];\n}\n' % label)
    return project, graph


def main(argv):
    parser = argparse.ArgumentParser(description="One entity with many fields: vantor against dot.")
    parser.add_argument("--vantor", required=True)
    parser.add_argument("--data", required=True, help="the tool's Vantor.gfs")
    parser.add_argument("--sizes", default="1000,2000,4000,20000")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--format", default="pdf", choices=["pdf", "png"])
    parser.add_argument("--work", help="folder for the inputs and outputs (kept); a temporary one otherwise")
    args = parser.parse_args(argv)
    sizes = [int(s) for s in args.sizes.split(",")]
    work = args.work or tempfile.mkdtemp(prefix="vantor-wide-")
    os.makedirs(work, exist_ok=True)
    tool = os.path.join(work, "tool")
    os.makedirs(os.path.join(tool, "home"), exist_ok=True)
    shutil.copy2(args.vantor, os.path.join(tool, "vantor"))
    shutil.copy2(args.data, os.path.join(tool, "Vantor.gfs"))
    env = dict(os.environ, HOME=os.path.join(tool, "home"), XDG_CONFIG_HOME=os.path.join(tool, "home", ".config"),
               QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    failed = False
    results = []
    for fields in sizes:
        project, graph = write_inputs(work, fields)
        vantor, dot = [], []
        for repeat in range(args.repeats):
            def run_vantor():
                out = os.path.join(work, "wide%d.%s" % (fields, args.format))
                wall, peak, status, text = run([os.path.join(tool, "vantor"), "-open-project", project,
                                                "-export-image", out], env=env, cwd=work)
                if status != 0:
                    print("vantor failed on %d fields (status %d):\n%s" % (fields, status, text), file=sys.stderr)
                    return False
                vantor.append((wall, peak))
                return True

            def run_dot():
                wall, peak, status, text = run(["dot", "-T" + args.format, "-o",
                                                os.path.join(work, "wide%d.dot.%s" % (fields, args.format)), graph])
                if status != 0:
                    print("dot failed on %d fields:\n%s" % (fields, text), file=sys.stderr)
                dot.append((wall, peak))
                return True

            order = (run_vantor, run_dot) if repeat % 2 == 0 else (run_dot, run_vantor)
            for step in order:
                failed = not step() or failed
        if not vantor:
            continue
        results.append((fields, statistics.median(v[0] for v in vantor), max(v[1] for v in vantor),
                        statistics.median(d[0] for d in dot), max(d[1] for d in dot)))
    print("one entity, %s, median of %d paired runs" % (args.format.upper(), args.repeats))
    print("%8s %10s %10s %10s %10s %8s %9s" % ("fields", "vantor s", "MiB", "dot s", "MiB", "ratio", "exponent"))
    previous = None
    for fields, v_time, v_peak, d_time, d_peak in results:
        exponent = ""
        if previous:
            exponent = "%.2f" % (math.log(v_time / previous[1]) / math.log(fields / previous[0]))
        print("%8d %10.2f %10.1f %10.2f %10.1f %8.2f %9s" % (fields, v_time, v_peak, d_time, d_peak,
                                                              v_time / d_time, exponent))
        previous = (fields, v_time)
    if len(results) > 1:
        first, last = results[0], results[-1]
        print("exponent from %d to %d fields: %.2f" % (first[0], last[0],
                                                       math.log(last[1] / first[1]) / math.log(last[0] / first[0])))
    if not args.work:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
