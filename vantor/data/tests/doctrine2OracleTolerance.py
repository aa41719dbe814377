#!/usr/bin/env python3
"""doctrine2Oracle.php --tolerant over folders holding class files that end PHP when loaded (a class
extending a final one, a method that breaks its interface): the classes of those files are refused as
"PHP cannot load the file that declares it", every other class is still read, wherever the broken
files stand among the others (first, between, last, several in a row).

Usage: doctrine2OracleTolerance.py
"""
import json
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
UNLOADABLE = "PHP cannot load the file that declares it"


def Entity(name):
    return ("<?php\nnamespace App;\nuse Doctrine\\ORM\\Mapping as ORM;\n#[ORM\\Entity]\n"
            f"class {name} {{ #[ORM\\Id, ORM\\Column(type: \"integer\")] public int $id; }}\n")


def FinalParent(name):
    return ("<?php\nnamespace App;\nuse Doctrine\\ORM\\Mapping as ORM;\n"
            f"final class {name}Base {{}}\n#[ORM\\Entity]\n"
            f"class {name} extends {name}Base {{ #[ORM\\Id, ORM\\Column(type: \"integer\")] public int $id; }}\n")


def BrokenInterface(name):
    return (f"<?php\nnamespace App;\ninterface {name}Contract {{ function f(int $a); }}\n"
            f"class {name} implements {name}Contract {{ function f(string $a, $b) {{}} }}\n")


# Files in the order PHP lists them (by name), the classes read and the classes refused.
CASES = [
    ("no broken file", {"A": Entity("A"), "B": Entity("B")}, {"App\\A", "App\\B"}, set()),
    ("a broken file between two", {"A": Entity("A"), "B": FinalParent("B"), "C": Entity("C")},
     {"App\\A", "App\\C"}, {"App\\B", "App\\BBase"}),
    ("the first and the last broken", {"A": BrokenInterface("A"), "B": Entity("B"), "C": FinalParent("C")},
     {"App\\B"}, {"App\\A", "App\\AContract", "App\\C", "App\\CBase"}),
    ("two broken in a row", {"A": Entity("A"), "B": FinalParent("B"), "C": BrokenInterface("C"), "D": Entity("D")},
     {"App\\A", "App\\D"}, {"App\\B", "App\\BBase", "App\\C", "App\\CContract"}),
]


def main():
    failures = 0
    for label, files, read, refused in CASES:
        with tempfile.TemporaryDirectory() as root:
            for name, text in files.items():
                (Path(root) / f"{name}.php").write_text(text)
            run = subprocess.run(["php", str(HERE / "doctrine2Oracle.php"), "--tolerant", "attributes", root, root],
                                 capture_output=True, text=True, timeout=120)
            if run.returncode != 0:
                print(f"FAIL: {label}: status {run.returncode}: {run.stderr[-2000:]}")
                failures += 1
                continue
            dump = json.loads(run.stdout)
            gotRead = set(dump["classes"] or {})
            gotRefused = {cls for cls, why in (dump["refused"] or {}).items() if why == UNLOADABLE}
            if gotRead != read or gotRefused != refused:
                print(f"FAIL: {label}: read {sorted(gotRead)} (expected {sorted(read)}), refused as unloadable "
                      f"{sorted(gotRefused)} (expected {sorted(refused)})")
                failures += 1
            else:
                print(f"ok: {label}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
