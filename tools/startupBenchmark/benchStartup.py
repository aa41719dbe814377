#!/usr/bin/python3
"""Start-up benchmark: the built tool against a plain Qt program on this machine, in one run.

Each case runs the tool and its peer in pairs whose order alternates, each run a process of its
own, and prints the median wall time of both, the ratio of the medians and the median of the
pairs' ratios. The peer of every case is plainQtStart without arguments (a QGuiApplication on the
offscreen platform, built and ended); the export cases also give the peer that writes a one-page
PDF (plainQtStart OUT.pdf), so the share of the PDF writer and the fonts shows apart; the empty
project's export also plainQtPrinter OUT.pdf, which writes that page with the widgets application
and a QPrinter, the application object and device the tool's PDF export is built on (a row of its
own gives that floor against the plain start).

    benchStartup.py --vantor BIN --data VANTOR_GFS --peer PLAINQTSTART --printer PLAINQTPRINTER
                    --sample SHOP.maroka
                    [--rounds 21] [--work FOLDER]

Exit status 1 when a run fails.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

EMPTY_PROJECT = '<?xml version="1.0" encoding="UTF-8"?>\n<maroka version="1.1.3.1584" orm="Doctrine2" name="Empty"/>\n'


def run(command, env, cwd):
    """Wall seconds of one run; raises with the output when it fails."""
    start = time.monotonic()
    process = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, cwd=cwd)
    wall = time.monotonic() - start
    if process.returncode != 0:
        raise RuntimeError("%s: status %d: %s" % (" ".join(command), process.returncode,
                                                  process.stdout.decode("utf-8", "replace").strip()[-400:]))
    return wall


def paired(rounds, first, second):
    a, b, ratios = [], [], []
    for r in range(rounds):
        if r % 2 == 0:
            x, y = first(), second()
        else:
            y, x = second(), first()
        a.append(x)
        b.append(y)
        ratios.append(x / y)
    return statistics.median(a), statistics.median(b), statistics.median(ratios)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--vantor", required=True)
    parser.add_argument("--data", required=True, help="Vantor.gfs of the build")
    parser.add_argument("--peer", required=True, help="the plainQtStart program of the build")
    parser.add_argument("--printer", required=True, help="the plainQtPrinter program of the build")
    parser.add_argument("--sample", required=True, help="the bundled sample project")
    parser.add_argument("--rounds", type=int, default=21)
    parser.add_argument("--work")
    args = parser.parse_args(argv)

    work = args.work or tempfile.mkdtemp(prefix="vantor-bench-startup-")
    os.makedirs(os.path.join(work, "home"), exist_ok=True)
    tool = os.path.join(work, "vantor")
    shutil.copy2(args.vantor, tool)
    shutil.copy2(args.data, os.path.join(work, "Vantor.gfs"))
    sample = os.path.join(work, "sample")
    shutil.copytree(os.path.dirname(os.path.abspath(args.sample)), sample, dirs_exist_ok=True)
    empty = os.path.join(work, "empty.maroka")
    with open(empty, "w") as file:
        file.write(EMPTY_PROJECT)
    env = dict(os.environ, HOME=os.path.join(work, "home"), XDG_CONFIG_HOME=os.path.join(work, "home", ".config"),
               QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    env.pop("GLIBC_TUNABLES", None)
    out = lambda name: os.path.join(work, name)

    def vantor(*arguments):
        return lambda: run([tool] + list(arguments), env, work)

    def peer(*arguments):
        return lambda: run([args.peer] + list(arguments), env, work)

    def printer(*arguments):
        return lambda: run([args.printer] + list(arguments), env, work)

    cases = [
        ("vantor -version", vantor("-version"), [("plain Qt start", peer())]),
        ("vantor (help)", vantor(), [("plain Qt start", peer())]),
        ("empty project to PDF", vantor("-open-project", empty, "-export-image", out("empty.pdf")),
         [("plain Qt start", peer()), ("plain Qt one-page PDF", peer(out("peer.pdf"))),
          ("Qt widgets + QPrinter one-page PDF", printer(out("printer.pdf")))]),
        # Not the tool: the floor that the application object and the PDF device alone set.
        ("Qt widgets + QPrinter one-page PDF", printer(out("printer.pdf")), [("plain Qt start", peer())]),
        ("shop sample to PDF", vantor("-open-project", os.path.join(sample, os.path.basename(args.sample)),
                                      "-export-image", out("shop.pdf")),
         [("plain Qt start", peer()), ("plain Qt one-page PDF", peer(out("peer.pdf")))]),
    ]
    print("Start-up, %d paired rounds a row, wall medians (%s)" % (args.rounds, time.strftime("%Y-%m-%d %H:%M")))
    print("| run | run's time | peer | peer's time | ratio of medians | median of pair ratios |")
    print("|---|---|---|---|---|---|")
    try:
        for name, tool_run, peers in cases:
            for peer_name, peer_run in peers:
                a, b, r = paired(args.rounds, tool_run, peer_run)
                print("| %s | %.1f ms | %s | %.1f ms | %.2f | %.2f |" % (name, a * 1000, peer_name, b * 1000, a / b, r))
                sys.stdout.flush()
    except RuntimeError as error:
        print("Error: %s" % error, file=sys.stderr)
        return 1
    finally:
        if not args.work:
            shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
