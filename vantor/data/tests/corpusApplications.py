#!/usr/bin/env python3
"""The applications and ORM test models of the shared corpus imported as a user runs them (Laravel,
CakePHP, Doctrine2, MongoDB ODM, Propel and Doctrine 1):

- `vantor -import-project FOLDER -orm ORM -export-image NAME.pdf` ends with status 0;
- at least 95 % of the classes the folder's table (corpusClasses/NAME.txt, written from the sources)
  lists are entities of the project a session imports and saves (a Laravel model, a Doctrine2 or
  MongoDB ODM class, a Propel table's class and a Doctrine 1 model by its name, a CakePHP Table class
  by its entity class, the singular of its alias or the one the table names; a class of a table that
  another class's entity draws counts when that one is drawn);
- the closing line counts at most 5 % of the associations and many-to-many relations left out, and
  each left out has its warning line; a reference the table lists as bound to no class ("unbound", no
  target in the sources) or resolved only outside the folder ("outside") is left out with its warning
  and not counted.

The corpus is the folder ../shared/corpus beside the checkout (or VK_CORPUS); without it the check is
skipped (exit 77). Usage: corpusApplications.py VANTOR VANTOR_GFS SAVER TABLES
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from importSaved import SavedProject

VANTOR, DATA, SAVER, TABLES = sys.argv[1:5]
HERE = Path(__file__).resolve().parent
CORPUS = Path(os.environ.get("VK_CORPUS") or HERE.parents[3] / "shared" / "corpus").resolve()
SUMMARY = re.compile(r"^\w+ project \[.*\] imported: (\d+) entit(?:y|ies), (\d+) associations?, (\d+) many-to-many relations?, "
                     r"\d+ inheritances?, \d+ embedded objects?; left out: \d+ entit(?:y|ies), (\d+) associations?, "
                     r"(\d+) many-to-many relations?, .*; (\d+) warnings?$", re.M)


# The session's name of each framework.
SAVED_ORM = {"laravel": "Laravel", "cakephp": "CakePHP", "doctrine2": "Doctrine2", "mongodbodm": "MongoDbOdm",
             "propel": "Propel", "doctrine": "Doctrine"}


def Singular(word):
    for plural, singular in (("ies", "y"), ("sses", "ss"), ("ches", "ch"), ("shes", "sh"), ("xes", "x"), ("ses", "s")):
        if word.endswith(plural):
            return word[: -len(plural)] + singular
    return word[:-1] if word.endswith("s") and not word.endswith("ss") else word


def Expected(orm, name):
    """The entity name a listed class gives."""
    if orm == "cakephp":
        return Singular(name.rsplit("\\", 1)[-1][: -len("Table")])
    return name


def Check(table, work):
    lines = [line.split() for line in table.read_text().splitlines() if line.strip() and not line.startswith("#")]
    orm = next(row[1] for row in lines if row[0] == "orm")
    classes = [row[1] for row in lines if row[0] == "class"]
    # "class NAME entity ENTITY": the entity class the sources give; "class NAME same-table OTHER":
    # a class of the table another class's entity draws.
    named = {row[1]: row[3] for row in lines if row[0] == "class" and len(row) > 3 and row[2] == "entity"}
    shared = {row[1]: row[3] for row in lines if row[0] == "class" and len(row) > 3 and row[2] == "same-table"}
    folder = CORPUS / table.stem
    failures = []
    started = time.monotonic()
    run = subprocess.run([str(work / "vantor"), "-import-project", str(folder), "-orm", orm, "-export-image",
                          str(work / f"{table.stem}.pdf")], cwd=work, capture_output=True, text=True, timeout=300,
                         env=dict(os.environ, HOME=str(work), QT_QPA_PLATFORM="offscreen"))
    seconds = time.monotonic() - started
    output = run.stdout + run.stderr
    if run.returncode != 0:
        return [f"{table.stem}: status {run.returncode}: {output[-1500:]}"]
    summary = SUMMARY.search(output)
    if not summary:
        return [f"{table.stem}: no closing line: {output[-1500:]}"]
    entities, associations, manyToMany, leftAssociations, leftManyToMany, warnings = map(int, summary.groups())
    left = leftAssociations + leftManyToMany
    total = associations + manyToMany + left
    # The references the sources bind to no class of the folder, each left out with its warning.
    excused = [row[1] for row in lines if row[0] in ("unbound", "outside")]
    lines_told = [line for line in output.splitlines() if line.startswith("Warning: ")]
    for member in excused:
        if not any(f"[{member}]" in line and "left out" in line for line in lines_told):
            failures.append(f"{table.stem}: [{member}] is told in no warning")
    left -= len(excused)
    total -= len(excused)
    if left > 0.05 * total:
        failures.append(f"{table.stem}: {left} of {total} associations and many-to-many relations left out")
    told = len([line for line in output.splitlines()
                if line.startswith("Warning: ") and (": it is left out (" in line or ": left out (" in line)])
    if told < left:
        failures.append(f"{table.stem}: {left} left out, {told} warnings say so")
    document = SavedProject(SAVER, SAVED_ORM[orm], folder)
    names = {e.get("name").lstrip("\\") for e in document.iter("entity")}
    shortNames = {n.rsplit("\\", 1)[-1] for n in names}
    def Drawn(name):
        if name in shared:
            return Drawn(shared[name])
        if orm != "cakephp":
            return Expected(orm, name) in names
        return named.get(name, Expected(orm, name)) in shortNames

    drawn = [c for c in classes if Drawn(c)]
    missing = sorted(set(classes) - set(drawn))
    if len(drawn) < 0.95 * len(classes):
        failures.append(f"{table.stem}: {len(drawn)} of {len(classes)} classes drawn; not drawn: {missing}")
    print(f"{table.stem}: {len(drawn)} of {len(classes)} classes drawn, {entities} entities, {associations} associations, "
          f"{manyToMany} many-to-many, {left} left out, {warnings} warnings, {seconds:.2f} s"
          + (f"; not drawn: {missing}" if missing else ""))
    return failures


def Main():
    if not CORPUS.is_dir():
        print(f"no corpus at [{CORPUS}]: skipped")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        work = Path(folder)
        shutil.copy(VANTOR, work / "vantor")
        shutil.copy(DATA, work / "Vantor.gfs")
        for table in sorted(Path(TABLES).glob("*.txt")):
            if (CORPUS / table.stem).is_dir():
                failures += Check(table, work)
            else:
                print(f"{table.stem}: not in the corpus: skipped")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(Main())
