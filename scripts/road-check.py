#!/usr/bin/env python3
"""Checks docs/road.md against the tree: every step line "N. `file`: `function` — ..." names a
file that exists and holds the function (a C++ definition "Class::Function(" or " Function(",
a script "function Function("), and every other `name` in brackets on the line ("(`LoadModules`,
...)") stands in that file too. Prints one line a fault and exits 1 when there is any.

    scripts/road-check.py [DOC]     default docs/road.md
"""
import os
import re
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
STEP = re.compile(r"^\s*\d+\.\s+`([^`]+)`:\s+`([^`]+)`(.*)$")


def defines(text, path, name):
    if path.endswith(".js"):
        return re.search(r"\bfunction\s+%s\s*\(" % re.escape(name), text) is not None
    parts = name.split("::")
    if len(parts) > 1:
        return re.search(r"\b%s\s*\(" % re.escape("::".join(parts[-2:])), text) is not None
    return re.search(r"(^|[\s*&:])%s\s*\(" % re.escape(name), text, re.M) is not None


def main(argv):
    doc = os.path.realpath(argv[0]) if argv else os.path.join(ROOT, "docs", "road.md")
    faults, steps = [], 0
    with open(doc, encoding="utf-8") as f:
        lines = f.readlines()
    for number, line in enumerate(lines, 1):
        m = STEP.match(line)
        if not m:
            continue
        steps += 1
        path, name, rest = m.groups()
        where = f"{os.path.relpath(doc, ROOT)}:{number}"
        full = os.path.join(ROOT, path)
        if not os.path.isfile(full):
            faults.append(f"{where}: {path} does not exist")
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if not defines(text, path, name):
            faults.append(f"{where}: {path} holds no function {name}")
        # Names in brackets: helper functions of the same file, or files beside the scripts.
        for bracket in re.findall(r"\(([^()]*`[^()]*)\)", rest):
            for extra in re.findall(r"`([^`]+)`", bracket):
                if "/" in extra or "." in extra:
                    candidates = [os.path.join(os.path.dirname(full), os.pardir, extra), os.path.join(ROOT, extra)]
                    if not any(os.path.exists(c) for c in candidates):
                        faults.append(f"{where}: {extra} does not exist")
                elif not re.search(r"\b%s\b" % re.escape(extra), text):
                    faults.append(f"{where}: {path} does not name {extra}")
    for fault in faults:
        print(fault)
    if not steps:
        faults.append("no steps")
        print(f"road-check: {doc} has no step lines")
    if faults:
        print(f"road-check: {len(faults)} fault(s): mend docs/road.md after moving or renaming a step")
        return 1
    print(f"road-check: {steps} steps, every file and function stands")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
