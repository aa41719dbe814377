#!/usr/bin/env python3
"""Writes docs/modules.md, the map of the module folders, from the build's CMake file API reply
(targets, folders, dependencies) and BUILD_DIR/vkLayers.json (layers and subsystems).

    scripts/modules-doc.py [BUILD_DIR]           writes docs/modules.md (default build)
    scripts/modules-doc.py --check [BUILD_DIR]   fails, naming the first difference, when the
                                                 file differs from what the build gives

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
    return sorted(rows), sorted(programs), layers.get("planned", [])


def render(build):
    rows, programs, planned = build_map(build)
    out = ["# Module map", "",
           "Generated by `scripts/modules-doc.py` from the build (the CMake file API and the layers of",
           "`cmake/VkLayers.cmake`); the CTest `docs.modules` fails when it drifts. Do not edit by hand:",
           "run the script after changing a module's folder, target or links.", "",
           "A target links only targets of its own layer or below. \"Stands on\" lists the targets it",
           "depends on directly (one reached through another is left out); the tests of a target are",
           "the program `<target>_tests`, registered with CTest under the target's name.", "",
           "Subsystems: " + "; ".join(f"{n} {name.strip()}" for n, name in subsystem_names()) + ".", "",
           "| folder | target | kind | layer | subsystem | stands on | tests |",
           "| --- | --- | --- | --- | --- | --- | --- |"]
    for folder, name, kind, layer, subsystem, direct, tests in rows:
        out.append(f"| {folder} | {name} | {kind} | {layer} | {subsystem} | {', '.join(direct) or '-'} | "
                   f"{tests or '-'} |")
    out += ["", "## Programs", "", "| folder | program | stands on |", "| --- | --- | --- |"]
    for folder, name, direct in programs:
        out.append(f"| {folder} | {name} | {', '.join(direct) or '-'} |")
    out += ["", "## Planned folders", "",
            "Folders with a layer but no module yet (`VK_LAYER_PLANNED`):", ""]
    for folder, layer in planned:
        out.append(f"- {folder} (layer {layer})")
    return "\n".join(out) + "\n"


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    build = answered_build(os.path.realpath(args[0] if args else os.path.join(ROOT, "build")))
    text = render(build)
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
