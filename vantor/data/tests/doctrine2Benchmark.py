#!/usr/bin/env python3
"""Doctrine2 import benchmark (not a timed test).

    doctrine2Benchmark.py project FOLDER [ENTITIES]     write the generated project into FOLDER
    doctrine2Benchmark.py run VANTOR [ENTITIES]         import a generated project with VANTOR -log
                                                        into a PNG and print the phases' times from
                                                        the log and the peak resident memory

The project (fixed seed): ENTITIES annotated entity classes (500 by default) in ten namespaces, each
with an id and six columns; every entity after the first has a many-to-one to an earlier one with its
inverse one-to-many, and three in ten more: a second many-to-one or a many-to-many, about 1.3
associations an entity. The phases: scan (the scanner's walk and detection), parse (each source's
parse and syntax-tree file), transformation (the stylesheets from the trees to the pieces and from
the merged pieces to the document), merge, load (the document into the session); then the
diagram and its image.
"""
import os
import random
import re
import subprocess
import sys
import tempfile
import time
from pathlib import Path

NAMESPACES = ["Catalog", "Sales", "Billing", "Stock", "Shipping", "Crm", "Content", "Auth", "Report", "Support"]
COLUMNS = ['@ORM\\Column(type="string", length=120)', '@ORM\\Column(type="text", nullable=true)',
           '@ORM\\Column(type="decimal", precision=10, scale=2)', '@ORM\\Column(type="boolean", options={"default": false})',
           '@ORM\\Column(type="datetime_immutable")', '@ORM\\Column(type="integer", options={"unsigned": true})']


def Design(entities):
    """Per entity: its namespace and its relations [(kind, target)] to earlier entities."""
    chance = random.Random(1584)
    design = []
    for e in range(entities):
        relations = [] if e == 0 else [("ManyToOne", chance.randrange(e))]
        if e > 1 and chance.random() < 0.3:
            relations.append((chance.choice(["ManyToOne", "ManyToMany"]), chance.randrange(e)))
        design.append((NAMESPACES[e % len(NAMESPACES)], relations))
    return design


def Name(e):
    return f"Entity{e:04d}"


def Source(e, design):
    namespace, relations = design[e]
    lines = ["<?php", "", f"namespace App\\Entity\\{namespace};", "", "use Doctrine\\ORM\\Mapping as ORM;"]
    imports = sorted({t for _, t in relations if design[t][0] != namespace} |
                     {s for s, (_, rs) in enumerate(design) for k, t in rs if t == e and k == "ManyToOne" and design[s][0] != namespace})
    lines += [f"use App\\Entity\\{design[t][0]}\\{Name(t)};" for t in imports if t != e]
    lines += ["", "/**", f" * @ORM\\Entity", f" * @ORM\\Table(name=\"entity_{e:04d}\")", " */", f"class {Name(e)}", "{",
              "    /**", "     * @ORM\\Id", "     * @ORM\\Column(type=\"integer\")", "     * @ORM\\GeneratedValue", "     */",
              "    private $id;"]
    for c, column in enumerate(COLUMNS):
        lines += ["", f"    /** {column} */", f"    private $field{c};"]
    for r, (kind, target) in enumerate(relations):
        if kind == "ManyToOne":
            lines += ["", f"    /**", f"     * @ORM\\ManyToOne(targetEntity={Name(target)}::class, inversedBy=\"from{e:04d}r{r}\")",
                      f"     * @ORM\\JoinColumn(nullable={'false' if r == 0 else 'true'})", "     */",
                      f"    private $to{target:04d}r{r};"]
        else:
            lines += ["", f"    /** @ORM\\ManyToMany(targetEntity={Name(target)}::class) */", f"    private $many{target:04d}r{r};"]
    for source, (_, sourceRelations) in enumerate(design):
        for r, (kind, target) in enumerate(sourceRelations):
            if target == e and kind == "ManyToOne":
                lines += ["", f"    /** @ORM\\OneToMany(targetEntity={Name(source)}::class, mappedBy=\"to{e:04d}r{r}\") */",
                          f"    private $from{source:04d}r{r};"]
    return "\n".join(lines + ["}", ""])


def Project(folder, entities):
    design = Design(entities)
    for e in range(entities):
        path = Path(folder) / "src" / "Entity" / design[e][0] / f"{Name(e)}.php"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(Source(e, design))
    associations = sum(len(r) for _, r in design)
    return associations


# Log lines that end a phase, in order.
MARKS = [("start", r"Scanning Doctrine2 project"), ("scan", r"Doctrine2 mapping files found"),
         ("merge", r"Merging \d+ Doctrine2 mappings"), ("written", r"Writing the Doctrine2 model"),
         ("document", r"Loading imported project"), ("load", r"Doctrine2 project \[.*\] imported")]


def Seconds(line):
    fields = line.split("\t")
    stamp = re.search(r"(\d+):(\d+):(\d+(?:\.\d+)?)$", fields[1]) if len(fields) > 5 else None
    return int(stamp.group(1)) * 3600 + int(stamp.group(2)) * 60 + float(stamp.group(3)) if stamp else None


def Phases(log):
    """{phase: seconds} from the log's timestamps. Per source file the importer logs "Reading [..]"
    before the parse and "Transforming [..]" before its stylesheet: the parse runs from the one to
    the other, the transformation from there to the next file (or the merge)."""
    lines = [(Seconds(l), l) for l in log.read_text(errors="replace").splitlines() if Seconds(l) is not None]
    found = {}
    parse = transformation = 0.0
    current = None  # ("parse" | "transformation", since)
    for seconds, line in lines:
        for phase, pattern in MARKS:
            if phase not in found and re.search(pattern, line):
                found[phase] = seconds
        if "\tprogress\t" not in line:
            continue
        reading = re.search(r"\tReading \[", line) is not None
        transforming = re.search(r"\tTransforming \[", line) is not None
        ends = reading or transforming or re.search(MARKS[2][1], line)
        if ends and current is not None:
            if current[0] == "parse":
                parse += seconds - current[1]
            else:
                transformation += seconds - current[1]
            current = None
        if reading:
            current = ("parse", seconds)
        elif transforming:
            current = ("transformation", seconds)
    times = {}
    if "scan" in found and "start" in found:
        times["scan"] = found["scan"] - found["start"]
    times["parse"] = parse
    times["transformation of the sources"] = transformation
    if "written" in found and "merge" in found:
        times["merge"] = found["written"] - found["merge"]
    if "document" in found and "written" in found:
        times["transformation of the merged pieces"] = found["document"] - found["written"]
    if "load" in found and "document" in found:
        times["load"] = found["load"] - found["document"]
        times["diagram up to the image"] = lines[-1][0] - found["load"]
    times["log span"] = lines[-1][0] - lines[0][0]
    return times


def Run(vantor, entities):
    logs = Path(tempfile.gettempdir()) / f"vantor-{os.getuid()}" / "Vantor" / "log"
    before = set(logs.glob("*.vklog")) if logs.is_dir() else set()
    with tempfile.TemporaryDirectory() as folder:
        project = Path(folder) / "benchmark"
        associations = Project(project, entities)
        image = Path(folder) / "benchmark.png"
        started = time.monotonic()
        result = subprocess.run(["/usr/bin/time", "-f", "peak-rss-kb %M cpu-user-s %U cpu-system-s %S", vantor, "-log", "-import-project", str(project),
                                 "-orm", "doctrine2", "-export-image", str(image)], capture_output=True, text=True,
                                timeout=3600)
        elapsed = time.monotonic() - started
        size = image.stat().st_size if image.exists() else 0
    print(f"{entities} entities, {associations} associations: exit {result.returncode}, {elapsed:.2f} s wall, "
          f"image {size} bytes")
    if result.returncode != 0:
        print(result.stdout[-2000:] + result.stderr[-2000:])
    print(" ".join(re.findall(r"peak-rss-kb \d+ cpu-user-s [\d.]+ cpu-system-s [\d.]+", result.stderr)))
    for log in sorted(set(logs.glob("*.vklog")) - before if logs.is_dir() else []):
        print(f"log {log}")
        phases = Phases(log)
        for phase, seconds in phases.items():
            print(f"  {phase:40} {seconds:8.3f} s")
        print(f"  {'image written and exit (wall - log span)':40} {elapsed - phases['log span']:8.3f} s")


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("project", "run"):
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    entities = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    if sys.argv[1] == "project":
        print(f"{Project(sys.argv[2], entities)} associations written")
    else:
        Run(sys.argv[2], entities)


if __name__ == "__main__":
    main()
