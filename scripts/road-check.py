#!/usr/bin/env python3
"""Checks docs/road.md against the tree: every step line "N. `file`: `function` — ..." names a
file that exists and holds the function (a C++ definition "Class::Function(" or " Function(",
a script "function Function("), and every other `name` in brackets on the line ("(`LoadModules`,
...)") stands in that file too. With --run it runs the main road too: the tool exports the
sample shop project under gdb with a one-time breakpoint on each step's function, and every step
must be reached, each after the one before it (the first call of each counts). Prints one line a
fault and exits 1 when there is any.

    scripts/road-check.py [DOC]                 default docs/road.md
    scripts/road-check.py --run VANTOR [DOC]    also runs the main road with the built tool
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
STEP = re.compile(r"^\s*\d+\.\s+`([^`]+)`:\s+`([^`]+)`(.*)$")


def defines(text, path, name):
    if path.endswith(".js"):
        return re.search(r"\bfunction\s+%s\s*\(" % re.escape(name), text) is not None
    parts = name.split("::")
    if len(parts) > 1:
        return re.search(r"\b%s\s*\(" % re.escape("::".join(parts[-2:])), text) is not None
    return re.search(r"(^|[\s*&:])%s\s*\(" % re.escape(name), text, re.M) is not None


MAIN_ROAD = "## Main road:"
SAMPLE = os.path.join(ROOT, "samples", "shop", "shop.maroka")


def main_road(lines):
    """The step lines of the main road: (line number, step number, function)."""
    steps, inside = [], False
    for number, line in enumerate(lines, 1):
        if line.startswith("## "):
            inside = line.startswith(MAIN_ROAD)
            continue
        m = STEP.match(line)
        if inside and m:
            steps.append((number, int(line.split(".", 1)[0]), m.group(2)))
    return steps


def run_road(tool, steps, where):
    """Faults of the main road run by the tool under gdb."""
    if not shutil.which("gdb"):
        return ["gdb is not installed (scripts/install-deps.sh installs it)"]
    work = tempfile.mkdtemp(prefix="vk-road-")
    try:
        script = os.path.join(work, "road.gdb")
        with open(script, "w", encoding="utf-8") as f:
            f.write("set pagination off\nset confirm off\nset breakpoint pending on\nset print thread-events off\n")
            for _, step, name in steps:
                f.write(f"tbreak {name}\ncommands\nsilent\nprintf \"road-step {step}\\n\"\ncontinue\nend\n")
            f.write("run\nquit\n")
        image = os.path.join(work, "shop.png")
        env = dict(os.environ, XDG_CONFIG_HOME=work, HOME=work, QT_QPA_PLATFORM="offscreen")
        command = ["gdb", "-q", "-batch", "-nx", "-x", script, "--args", tool, "-open-project", SAMPLE,
                   "-export-image", image]
        try:
            done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env,
                                  timeout=600)
        except (OSError, subprocess.TimeoutExpired) as error:
            return [f"running the main road under gdb failed: {error}"]
        output = done.stdout
        faults = []
        if "exited normally" not in output or not os.path.isfile(image):
            tail = "\n".join(output.splitlines()[-15:])
            faults.append(f"the main road's export ({' '.join(command[7:])}) did not end with status 0 and an "
                          f"image:\n{tail}")
        hits = [int(n) for n in re.findall(r"^road-step (\d+)$", output, re.M)]
        order = {step: hits.index(step) for step in set(hits)}
        previous = None
        for line, step, name in steps:
            if step not in order:
                faults.append(f"{where}:{line}: step {step} `{name}` was not reached by the main road's run")
                continue
            if previous and order[step] < order[previous[1]]:
                faults.append(f"{where}:{previous[0]}: steps {previous[1]} `{previous[2]}` and {step} `{name}` "
                              f"are reached in the other order")
            previous = (line, step, name)
        return faults
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main(argv):
    tool = None
    if argv[:1] == ["--run"]:
        if len(argv) < 2:
            print("road-check: --run needs the tool's path")
            return 1
        tool, argv = os.path.realpath(argv[1]), argv[2:]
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
    if tool:
        road = main_road(lines)
        if not road:
            faults.append(f"{os.path.relpath(doc, ROOT)}: no main road (a section \"{MAIN_ROAD} ...\")")
        else:
            faults += run_road(tool, road, os.path.relpath(doc, ROOT))
    for fault in faults:
        print(fault)
    if not steps:
        faults.append("no steps")
        print(f"road-check: {doc} has no step lines")
    if faults:
        print(f"road-check: {len(faults)} fault(s): mend docs/road.md after moving or renaming a step")
        return 1
    ran = ", the main road runs through them in order" if tool else ""
    print(f"road-check: {steps} steps, every file and function stands{ran}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
