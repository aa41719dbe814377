#!/usr/bin/env python3
"""Checks that scripts/install-deps.sh installs what the build used: every system header a compiled
unit included (ninja's dependency log), every library a target linked, and every font file that
fontconfig gives for the families the code and the tests ask for belong to a Debian package that
the script lists, that one of those depends on (installed dependency closure, alternatives and
provided names included), or that every Debian root has (priority required, or essential).

    scripts/check-packages.py [--install-deps FILE] BUILD_DIR

Fails naming each file and the package it belongs to; a file no package owns fails too.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))

# Families and styles the diagrams and the tests ask fontconfig for, and the style each must get.
FONTS = [
    ("Arial", None), ("Arial:bold", "bold"), ("Arial:italic", "italic"), ("Arial:bold:italic", "bold italic"),
    ("DejaVu Sans", None), ("DejaVu Sans:bold", "bold"), ("DejaVu Sans:italic", "italic"),
    ("sans-serif", None), ("sans-serif:bold", "bold"), ("sans-serif:italic", "italic"),
]


def fail(text):
    sys.exit(f"check-packages: {text}")


def run(command, **kwargs):
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)
    if done.returncode != 0:
        fail(f"{' '.join(command)} ended with status {done.returncode}: {done.stderr.strip()[:500]}")
    return done.stdout


def listed_packages(script):
    """The names of the PACKAGES array of the install script, and the name patterns it searches."""
    with open(script, encoding="utf-8") as f:
        text = f.read()
    block = re.search(r"^PACKAGES=\((.*?)^\)", text, re.S | re.M)
    if not block:
        fail(f"{script}: no PACKAGES=( ... ) list")
    names = set()
    for line in block.group(1).splitlines():
        names.update(line.split("#", 1)[0].split())
    patterns = [re.compile(p) for p in re.findall(r"apt-cache search --names-only '([^']+)'", text)]
    return names, patterns


def installed():
    """Installed packages: name -> (dependency groups, provided names, priority, essential)."""
    out = run(["dpkg-query", "-W", "-f",
               "${db:Status-Abbrev}\t${Package}\t${Pre-Depends}\t${Depends}\t${Provides}\t${Priority}\t${Essential}\n"])
    packages = {}
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) != 7 or not fields[0].startswith("ii"):
            continue
        _, name, pre, depends, provides, priority, essential = fields
        groups = []
        for part in filter(None, (p.strip() for p in f"{pre},{depends}".split(","))):
            groups.append([re.split(r"[\s:(]", alt.strip(), 1)[0] for alt in part.split("|")])
        provided = [re.split(r"[\s:(]", p.strip(), 1)[0] for p in provides.split(",") if p.strip()]
        packages[name] = (groups, provided, priority, essential == "yes")
    return packages


def closure(roots, packages):
    providers = {}
    for name, (_, provided, _, _) in packages.items():
        for p in provided:
            providers.setdefault(p, []).append(name)
    seen = set()
    todo = [r for r in roots if r in packages]
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        for group in packages[name][0]:
            for alt in group:
                for candidate in [alt] + providers.get(alt, []):
                    if candidate in packages and candidate not in seen:
                        todo.append(candidate)
    return seen


def file_owners():
    owners = {}
    for listing in glob.glob("/var/lib/dpkg/info/*.list"):
        package = os.path.basename(listing)[:-5].split(":", 1)[0]
        with open(listing, encoding="utf-8", errors="surrogateescape") as f:
            for line in f:
                owners.setdefault(line.rstrip("\n"), package)
    return owners


def owner(path, owners):
    """The package of PATH, looked up as given, resolved, and in both halves of the merged /usr."""
    candidates = [os.path.normpath(path), os.path.realpath(path)]
    for c in list(candidates):
        if c.startswith("/usr/"):
            candidates.append(c[4:])
        else:
            candidates.append("/usr" + c)
    for c in candidates:
        if c in owners:
            return owners[c]
    # A file under a linked folder is listed under the folder's other name.
    head, tail = os.path.split(os.path.normpath(path))
    if head and head != "/":
        resolved = os.path.join(os.path.realpath(head), tail)
        for c in (resolved, resolved[4:] if resolved.startswith("/usr/") else "/usr" + resolved):
            if c in owners:
                return owners[c]
    return None


def source_dir(build):
    """The source folder the build was configured from (CMakeCache.txt), else this checkout."""
    try:
        with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as f:
            for line in f:
                if line.startswith("CMAKE_HOME_DIRECTORY:"):
                    return os.path.realpath(line.split("=", 1)[1].strip())
    except OSError:
        pass
    return ROOT


def ours(build):
    return (source_dir(build) + os.sep, os.path.realpath(build) + os.sep)


def system_headers(build):
    out = run(["ninja", "-C", build, "-t", "deps"])
    inside = ours(build)
    headers = set()
    for line in out.splitlines():
        if not line.startswith("    "):
            continue
        path = line.strip()
        if not os.path.isabs(path):
            path = os.path.normpath(os.path.join(build, path))
        if not path.startswith(inside):
            headers.add(path)
    return headers


def linked_libraries(build):
    """Absolute library paths and -l names of the link lines of build.ninja."""
    libraries = set()
    names = set()
    for ninja_file in glob.glob(os.path.join(build, "**", "*.ninja"), recursive=True):
        with open(ninja_file, encoding="utf-8", errors="replace") as f:
            for line in f:
                if not line.startswith("  LINK_LIBRARIES = "):
                    continue
                for word in line.split("=", 1)[1].split():
                    if word.startswith("-l") and len(word) > 2:
                        names.add(word[2:])
                    elif word.startswith("/") and re.search(r"\.(so(\.\d+)*|a)$", word):
                        libraries.add(word)
    compiler = shutil.which("c++") or "c++"
    for name in sorted(names):
        for suffix in (".so", ".a"):
            found = run([compiler, f"-print-file-name=lib{name}{suffix}"]).strip()
            if os.path.isabs(found) and os.path.exists(found):
                libraries.add(found)
                break
    inside = ours(build)
    return {p for p in libraries if not os.path.realpath(p).startswith(inside)}


def font_files():
    if not shutil.which("fc-match"):
        fail("fc-match is missing (fontconfig)")
    found = []
    for pattern, style in FONTS:
        out = run(["fc-match", "--format", "%{file}\t%{style}", pattern])
        path, _, got = out.partition("\t")
        found.append((pattern, style, path, got))
    return found


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--install-deps", default=os.path.join(ROOT, "scripts", "install-deps.sh"))
    parser.add_argument("build")
    args = parser.parse_args(argv)
    if not os.path.exists(os.path.join(args.build, ".ninja_deps")):
        fail(f"{args.build} has no ninja dependency log: build first (scripts/build.sh)")
    names, patterns = listed_packages(args.install_deps)
    packages = installed()
    missing = sorted(n for n in names if n not in packages)
    roots = set(names) | {n for n in packages if any(p.search(n) for p in patterns)}
    base = {n for n, (_, _, priority, essential) in packages.items() if essential or priority == "required"}
    allowed = closure(roots | base, packages)
    owners = file_owners()

    faults = []
    if missing:
        faults.append(f"{args.install_deps} lists packages that are not installed here: {' '.join(missing)}")
    checked = {"header": system_headers(args.build), "library": linked_libraries(args.build)}
    for kind, paths in checked.items():
        for path in sorted(paths):
            package = owner(path, owners)
            if package is None:
                faults.append(f"{kind} {path} belongs to no Debian package")
            elif package not in allowed:
                faults.append(f"{kind} {path} comes from {package}, which {args.install_deps} does not install")
    for pattern, style, path, got in font_files():
        package = owner(path, owners)
        if package is None:
            faults.append(f"font {path} (fc-match {pattern}) belongs to no Debian package")
        elif package not in allowed:
            faults.append(f"font {path} (fc-match {pattern}) comes from {package}, which {args.install_deps} "
                          "does not install")
        if style:
            want = style.replace("italic", "(italic|oblique)").split()
            if not all(re.search(w, got, re.I) for w in want):
                faults.append(f"fc-match {pattern} gives {path} ({got}): no {style} face is installed")
    for fault in faults:
        print(f"check-packages: {fault}")
    if faults:
        return 1
    print(f"check-packages: {len(checked['header'])} system headers, {len(checked['library'])} libraries and "
          f"{len(FONTS)} fonts come from the {len(allowed)} packages that {os.path.relpath(args.install_deps, ROOT)} "
          "installs with their dependencies")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
