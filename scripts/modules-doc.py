#!/usr/bin/env python3
"""Writes docs/modules.md, the map of the module folders, from the build's CMake file API reply
(targets, folders, dependencies), BUILD_DIR/vkLayers.json (layers and subsystems) and the
CMakeLists.txt of each folder (what a module does: the first sentence of the nearest comment
above the line that makes its target, past the code that prepares it, else of the file's header
comment).

    scripts/modules-doc.py [BUILD_DIR]           writes docs/modules.md (default build)
    scripts/modules-doc.py --check [BUILD_DIR]   fails, naming the first difference, when the
                                                 file differs from what the build gives

A module whose CMakeLists.txt says nothing of it, and a folder holding code (.cpp, .h) that
belongs to no module of the map, are faults: the script names them and fails.

CMake reads file API queries when configuring starts, so a build folder configured once without
the query (a plain `cmake -B build`) has no reply: the script then configures a scratch folder of
its own beside it, with the query standing first, and reads that one.
"""
import difflib
import glob
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
DOC = os.path.join(ROOT, "docs", "modules.md")


def fail(text):
    sys.exit(f"modules-doc: {text}")


def has_reply(build):
    return bool(glob.glob(os.path.join(build, ".cmake", "api", "v1", "reply", "index-*.json")))


def cache_value(build, name):
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                if line.startswith(name + ":"):
                    return line.split("=", 1)[1].strip()
    except OSError:
        pass
    return None


def answered_build(build):
    """BUILD itself when it holds a file API reply, else a scratch folder configured with the query."""
    if has_reply(build):
        return build
    scratch = os.path.join(build, "modules-doc-scratch")
    shutil.rmtree(scratch, ignore_errors=True)
    query = os.path.join(scratch, ".cmake", "api", "v1", "query")
    os.makedirs(query)
    open(os.path.join(query, "codemodel-v2"), "w").close()
    command = ["cmake", "-S", ROOT, "-B", scratch, "-G", cache_value(build, "CMAKE_GENERATOR") or "Ninja"]
    build_type = cache_value(build, "CMAKE_BUILD_TYPE")
    if build_type:
        command.append(f"-DCMAKE_BUILD_TYPE={build_type}")
    try:
        done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=600)
    except (OSError, subprocess.TimeoutExpired) as error:
        fail(f"configuring the scratch folder {scratch} failed: {error}")
    if done.returncode != 0:
        print(done.stdout[-4000:])
        fail(f"configuring the scratch folder {scratch} failed with status {done.returncode}")
    return scratch


def code_model(build):
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    indexes = sorted(glob.glob(os.path.join(reply, "index-*.json")))
    if not indexes:
        fail(f"no CMake file API reply in {reply}: configure the build (again) with cmake; the query stands in "
             f"{os.path.join(build, '.cmake', 'api', 'v1', 'query')}")
    with open(indexes[-1], encoding="utf-8") as f:
        index = json.load(f)
    with open(os.path.join(reply, index["reply"]["codemodel-v2"]["jsonFile"]), encoding="utf-8") as f:
        model = json.load(f)
    targets = {}
    for entry in model["configurations"][0]["targets"]:
        with open(os.path.join(reply, entry["jsonFile"]), encoding="utf-8") as f:
            targets[entry["id"]] = json.load(f)
    return targets


def subsystem_names():
    """The numbers and names of the header comment of cmake/VkLayers.cmake."""
    with open(os.path.join(ROOT, "cmake", "VkLayers.cmake"), encoding="utf-8") as f:
        text = f.read()
    block = text.split("The layers follow the subsystem numbers of the design:", 1)[1]
    block = block.split("\n# A module that", 1)[0]
    words = " ".join(line.lstrip("#").strip() for line in block.splitlines())
    return re.findall(r"(\d+(?:-\d+)?) ((?:(?!\d+(?:-\d+)? )[^(])+?(?:\([^)]*\))?)\s*(?=\d|$)", words)


DEFINES = ("vk_library", "vk_part", "add_library", "add_executable")


def comment_block(lines, end):
    """The comment lines directly above line `end` (exclusive), as one text."""
    start = end
    while start > 0 and lines[start - 1].lstrip().startswith("#"):
        start -= 1
    return " ".join(line.strip().lstrip("#").strip() for line in lines[start:end]).strip()


def first_sentence(text):
    m = re.match(r"(.*?[.!?])(?=\s+[A-Z(`\"']|$)", text)
    return (m.group(1) if m else text).strip()


def description(folder, name):
    """What the CMakeLists.txt of the folder says of the target, or None."""
    path = os.path.join(ROOT, folder, "CMakeLists.txt")
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    define = re.compile(r"^\s*(?:%s)\(\s*%s(?=[\s)]|$)" % ("|".join(DEFINES), re.escape(name)))
    any_define = re.compile(r"^\s*(?:%s)\(" % "|".join(DEFINES))
    text = ""
    for number, line in enumerate(lines):
        if define.match(line):
            # The nearest comment above, past the code that prepares the target (not past
            # another target's).
            above = number
            while above > 0 and not lines[above - 1].lstrip().startswith("#"):
                if any_define.match(lines[above - 1]):
                    break
                above -= 1
            text = comment_block(lines, above)
            break
    if not text:
        header = 0
        while header < len(lines) and lines[header].lstrip().startswith("#"):
            header += 1
        text = comment_block(lines, header)
    return first_sentence(text).replace("|", "\\|") if text else None


def uncovered_folders(folders, unowned):
    """Folders of the tree holding code whose module folder (the nearest with a CMakeLists.txt)
    has no row in the map."""
    missing = set()
    for top in sorted(os.listdir(ROOT)):
        root = os.path.join(ROOT, top)
        if top.startswith(".") or not os.path.isdir(root) or os.path.exists(os.path.join(root, "CMakeCache.txt")):
            continue
        for d, subs, names in os.walk(root):
            subs[:] = sorted(s for s in subs if s != "tests" and not os.path.exists(os.path.join(d, s, "CMakeCache.txt")))
            code = [n for n in names if n.endswith((".cpp", ".h", ".hpp", ".cc"))
                    and os.path.relpath(os.path.join(d, n), ROOT) not in unowned]
            if not code:
                continue
            module = d
            while module != ROOT and not os.path.isfile(os.path.join(module, "CMakeLists.txt")):
                module = os.path.dirname(module)
            if os.path.relpath(module, ROOT) not in folders:
                missing.add(os.path.relpath(d, ROOT))
    return sorted(missing)


def build_map(build):
    targets = code_model(build)
    with open(os.path.join(build, "vkLayers.json"), encoding="utf-8") as f:
        layers = json.load(f)
    names = {tid: t["name"] for tid, t in targets.items()}
    ours = {tid: t for tid, t in targets.items() if t["name"] in layers["targets"]}
    deps = {}
    for tid, t in ours.items():
        deps[tid] = {d["id"] for d in t.get("dependencies", []) if d["id"] in ours}
    rows, programs = [], []
    all_names = {t["name"] for t in ours.values()}
    for tid, t in ours.items():
        # Direct: a dependency that no other dependency already stands on.
        direct = sorted(
            names[d] for d in deps[tid] if not any(d in deps[e] for e in deps[tid] if e != d)
        )
        info = layers["targets"][t["name"]]
        folder = t["paths"]["source"]
        if t["type"] == "EXECUTABLE":
            if t["name"].endswith("_tests"):
                continue
            programs.append((folder, t["name"], direct))
            continue
        tests = t["name"] + "_tests" if t["name"] + "_tests" in all_names else ""
        rows.append((folder, t["name"], t["type"].replace("_LIBRARY", "").lower(), info["layer"],
                     info["subsystem"], direct, tests))
    # Interface libraries without sources are not in the code model: their declared links.
    for name, info in layers["targets"].items():
        if name not in all_names and info["type"] == "INTERFACE_LIBRARY" and info["folder"]:
            rows.append((info["folder"], name, "interface", info["layer"], info["subsystem"],
                         sorted(info["links"]), ""))
    faults = []
    described = []
    for row in sorted(rows):
        does = description(row[0], row[1])
        if does is None:
            faults.append(f"{row[0]}/CMakeLists.txt says nothing of {row[1]}: give it a comment saying what the module does")
        described.append(row + (does or "-",))
    programs = [p + (description(p[0], p[1]) or "-",) for p in sorted(programs)]
    # Test programs cover their folders too (a folder of widget tests).
    folders = {r[0] for r in rows} | {t["paths"]["source"] for t in ours.values()}
    for folder in uncovered_folders(folders, set(layers.get("unowned", []))):
        faults.append(f"{folder} holds code of no module of the map: give its folder a target, or build it into "
                      "the target of the folder above it")
    return described, programs, layers.get("planned", []), faults


def render(build):
    rows, programs, planned, faults = build_map(build)
    out = ["# Module map", "",
           "Generated by `scripts/modules-doc.py` from the build (the CMake file API and the layers of",
           "`cmake/VkLayers.cmake`); the CTest `docs.modules` fails when it drifts. Do not edit by hand:",
           "run the script after changing a module's folder, target or links.", "",
           "A target links only targets of its own layer or below. \"Stands on\" lists the targets it",
           "depends on directly (one reached through another is left out); the tests of a target are",
           "the program `<target>_tests`, registered with CTest under the target's name. \"Does\" is the first",
           "sentence of what the module's CMakeLists.txt says of it.", "",
           "Subsystems: " + "; ".join(f"{n} {name.strip()}" for n, name in subsystem_names()) + ".", "",
           "| folder | target | does | kind | layer | subsystem | stands on | tests |",
           "| --- | --- | --- | --- | --- | --- | --- | --- |"]
    for folder, name, kind, layer, subsystem, direct, tests, does in rows:
        out.append(f"| {folder} | {name} | {does} | {kind} | {layer} | {subsystem} | {', '.join(direct) or '-'} | "
                   f"{tests or '-'} |")
    out += ["", "## Programs", "", "| folder | program | does | stands on |", "| --- | --- | --- | --- |"]
    for folder, name, direct, does in programs:
        out.append(f"| {folder} | {name} | {does} | {', '.join(direct) or '-'} |")
    out += ["", "## Planned folders", "",
            "Folders with a layer but no module yet (`VK_LAYER_PLANNED`):", ""]
    for folder, layer in planned:
        out.append(f"- {folder} (layer {layer})")
    return "\n".join(out) + "\n", faults


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    build = answered_build(os.path.realpath(args[0] if args else os.path.join(ROOT, "build")))
    text, faults = render(build)
    for fault in faults:
        print(f"modules-doc: {fault}")
    if faults:
        return 1
    if not check:
        with open(DOC, "w", encoding="utf-8") as f:
            f.write(text)
        print(f"modules-doc: wrote {os.path.relpath(DOC, ROOT)}")
        return 0
    try:
        with open(DOC, encoding="utf-8") as f:
            current = f.read()
    except OSError:
        current = ""
    if current == text:
        print("modules-doc: docs/modules.md matches the build")
        return 0
    diff = list(difflib.unified_diff(current.splitlines(), text.splitlines(), "docs/modules.md", "the build",
                                     lineterm="", n=0))
    print("\n".join(diff[:40]))
    print("modules-doc: docs/modules.md differs from the build: run scripts/modules-doc.py and commit it")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
