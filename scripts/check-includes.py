#!/usr/bin/env python3
"""The include check: every include, quoted or in angle brackets, with a path from an include
folder or relative to the including file, names a file of a target that the including target
is, or links (directly or through the targets it links); a file of a higher layer only where
cmake/VkLayers.cmake's VK_LAYER_LINKS_ALLOWED lists the pair. Every source file of the tree
belongs to a target that lists it, unless VK_UNOWNED_FILES lists it with its reason, and builds
into a target of its own folder (the nearest folder above it with a CMakeLists.txt); a test
program may build the test helpers of another module's tests/ folder too.

    scripts/check-includes.py [BUILD_DIR]     default: build

Reads BUILD_DIR/vkLayers.json (written when the build is configured). An include is found as the
compiler finds it: a quoted one beside the including file first, then in the include folders; one
in angle brackets in the include folders only. A file belongs to the target that lists it as a
source (a generated one to the target of the nearest folder that has one); a listed unowned file
is built outside the targets and not checked. A file that no target lists in a tests/ folder or
in testing/ is a test helper: any test program may include it (the test support of testing/
counts as a test program). An OBJECT library (or an INTERFACE library of headers) that one library
links is a part of it, code of its own folder that the library's folder calls and that calls it
back: the part's files include the library's, and what the library links, as the library's own
do. Prints one line a fault, FILE:LINE first, and exits 1 when there is any.
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")


def load(build_dir):
    path = os.path.join(build_dir, "vkLayers.json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        sys.exit(f"check-includes: cannot read {path} ({e.strerror}): configure the build first")


class Tree:
    def __init__(self, data):
        self.src = os.path.realpath(data["sourceDir"])
        self.binary = os.path.realpath(data.get("binaryDir", self.src))
        self.targets = data["targets"]
        self.allowed = {tuple(p) for p in data["allowed"]}
        self.owners = {}  # absolute file -> targets that list it
        self.dir_targets = {}  # folder -> targets with a source file directly in it
        self.lib_folders = {}  # folder of a library target -> its targets
        self.include_dirs = [self.src]
        self.unowned = {os.path.realpath(os.path.join(self.src, f)) for f in data.get("unowned", [])}
        for name, t in self.targets.items():
            for f in t["sources"]:
                f = os.path.realpath(f)
                self.owners.setdefault(f, []).append(name)
                self.dir_targets.setdefault(os.path.dirname(f), set()).add(name)
            if t["type"].endswith("LIBRARY") and t["folder"]:
                self.lib_folders.setdefault(os.path.join(self.src, t["folder"]), set()).add(name)
            for d in t["includeDirs"]:
                d = os.path.realpath(d)
                if d not in self.include_dirs:
                    self.include_dirs.append(d)
        self.closure_cache = {}

    def is_test_helper(self, path):
        if path in self.owners:
            return False
        parts = self.rel(path).split(os.sep)
        return "tests" in parts[:-1] or parts[0] == "testing"

    def is_test_side(self, name):
        t = self.targets[name]
        return t["type"] == "EXECUTABLE" or t["folder"] == "testing"

    def owners_of(self, path):
        if path in self.owners:
            return sorted(self.owners[path])
        d = os.path.dirname(path)
        if d in self.dir_targets:
            return sorted(self.dir_targets[d])
        while d.startswith(self.src):
            if d in self.lib_folders:
                return sorted(self.lib_folders[d])
            d = os.path.dirname(d)
        return []

    def wholes(self, name):
        """The library that takes in name as a part: an OBJECT library, or an INTERFACE one of headers,
        that one library links."""
        if self.targets[name]["type"] not in ("OBJECT_LIBRARY", "INTERFACE_LIBRARY"):
            return []
        wholes = [w for w, t in self.targets.items() if name in t["links"] and t["type"].endswith("LIBRARY")]
        return wholes if len(wholes) == 1 else []

    def links(self, name):
        """Every target name links, itself included; a part reaches what its wholes do."""
        if name not in self.closure_cache:
            seen, todo = {name}, [name] + self.wholes(name)
            seen.update(todo)
            while todo:
                for d in self.targets[todo.pop()]["links"]:
                    if d in self.targets and d not in seen:
                        seen.add(d)
                        todo.append(d)
            self.closure_cache[name] = seen
        return self.closure_cache[name]

    def resolve(self, including, text, quoted):
        """The file the compiler takes, or None for a file outside the tree (a system header)."""
        bases = ([os.path.dirname(including)] if quoted else []) + self.include_dirs
        for base in bases:
            p = os.path.realpath(os.path.join(base, text))
            if os.path.isfile(p):
                return p if self.in_tree(p) else None
        return None

    def in_tree(self, path):
        return path.startswith(self.src + os.sep)

    def generated(self, path):
        return self.binary != self.src and path.startswith(self.binary + os.sep)

    def is_source(self, path):
        return path.endswith(SOURCE_ENDINGS)

    def own_folder(self, path):
        """The nearest folder above path that holds a CMakeLists.txt, relative to the source root."""
        d = os.path.dirname(path)
        while d.startswith(self.src):
            if os.path.isfile(os.path.join(d, "CMakeLists.txt")):
                return os.path.relpath(d, self.src) if d != self.src else ""
            d = os.path.dirname(d)
        return None

    def check_folders(self, faults):
        """Every listed source file of the tree builds into targets of its own folder."""
        for name in sorted(self.targets):
            t = self.targets[name]
            for f in sorted({os.path.realpath(f) for f in t["sources"]}):
                if not self.in_tree(f) or self.generated(f):
                    continue
                own = self.own_folder(f)
                if own is None or own == t["folder"]:
                    continue
                if t["type"] == "EXECUTABLE" and "tests" in self.rel(f).split(os.sep)[:-1]:
                    continue
                faults.append(f"{self.rel(f)}:1: builds into {name} ({t['folder'] or '.'}), the target of another "
                              f"folder ({own or '.'}): give its folder a target, a part (an OBJECT library) that "
                              f"{name} takes in where the two folders call each other")

    def rel(self, path):
        return os.path.relpath(path, self.src) if path.startswith(self.src + os.sep) else path

    def layer(self, name):
        return self.targets[name]["layer"]

    def unlisted(self, path):
        """True for a file of the source tree that no target lists and VK_UNOWNED_FILES does not."""
        return not (path in self.owners or path in self.unowned or self.is_test_helper(path)
                    or self.generated(path))

    def check_file(self, path, faults):
        # A listed unowned file is built outside the targets, with what its build gives it.
        if self.is_test_helper(path) or (path in self.unowned and path not in self.owners):
            return
        if self.unlisted(path):
            faults.append(f"{self.rel(path)}:1: no target lists it as a source: add it to the target of its "
                          "folder, or list it in VK_UNOWNED_FILES with the reason")
            return
        owners = self.owners_of(path)
        if not owners:
            return
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
        except OSError:
            return
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            text = m.group(1) or m.group(2)
            target_file = self.resolve(path, text, m.group(1) is not None)
            if target_file is None or not self.is_source(target_file):
                continue
            if self.unlisted(target_file):
                faults.append(f"{self.rel(path)}:{number}: includes {text}, a file no target lists")
                continue
            to = self.owners_of(target_file)
            if not to:
                continue
            # A file that several targets may own (an unlisted file in a folder of several) is
            # right when it is right for one of them.
            found = []
            for t in owners:
                if self.is_test_helper(target_file):
                    if not self.is_test_side(t):
                        found.append(f"{t} includes {text}, a test helper: only test programs include those")
                        continue
                    break
                fault = self.check_pair(t, to)
                if not fault:
                    break
                found.append(f"{t} includes {text} of {fault}")
            else:
                faults.append(f"{self.rel(path)}:{number}: {found[0]}")

    def check_pair(self, t, to):
        """None when t may include a file of the targets `to`, else what is wrong."""
        if t in to:
            return None
        reach = self.links(t)
        linked = [o for o in to if o in reach]
        owner = linked[0] if linked else to[0]
        t_layer, o_layer = self.layer(t), self.layer(owner)
        where = f"{owner} ({self.targets[owner]['folder'] or '.'}"
        where += f", layer {o_layer})" if o_layer is not None else ")"
        if not linked:
            return f"{where}, which it does not link: link it, or include only what it links"
        if t_layer is not None and o_layer is not None and o_layer > t_layer:
            if (t, owner) not in self.allowed:
                return (f"{where}, a higher layer than its own ({t_layer}): move the code down, "
                        "add a seam, or list the pair in VK_LAYER_LINKS_ALLOWED with its reason")
        return None


def main():
    build_dir = sys.argv[1] if len(sys.argv) > 1 else "build"
    tree = Tree(load(build_dir))
    files = set(tree.owners)
    for top in sorted(os.listdir(tree.src)):
        root = os.path.join(tree.src, top)
        if top.startswith(".") or not os.path.isdir(root) or os.path.exists(os.path.join(root, "CMakeCache.txt")):
            continue
        for d, subs, names in os.walk(root):
            subs[:] = [s for s in subs if not os.path.exists(os.path.join(d, s, "CMakeCache.txt"))]
            for n in names:
                if n.endswith(SOURCE_ENDINGS):
                    files.add(os.path.realpath(os.path.join(d, n)))
    faults = []
    tree.check_folders(faults)
    for f in sorted(files):
        tree.check_file(f, faults)
    for line in faults:
        print(line)
    if faults:
        print(f"check-includes: {len(faults)} fault(s): includes against the layers or the links, or files no "
              "target lists (cmake/VkLayers.cmake, docs/decisions.md \"Layers\")")
        return 1
    print(f"check-includes: {len(files)} files, every include within the links and the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
