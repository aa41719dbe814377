#!/usr/bin/env bash
# Imports mutated copies of one mapping file of each framework's corpus folder
# (vantor/data/tests/corpus) with the built tool, as a user would, and fails on a run that
# crashes, lets an exception escape, takes more than 10 s, or ends in error without exactly one
# "Error:" line naming a file of the input. The mutations are byte flips, a cut, repeated lines,
# bytes that are not UTF-8, a huge token beside a name and deep nesting; each run's mutation
# comes from FRAMEWORK:KIND:SEED, so a run is repeated exactly, and each faulty copy is kept.
#
#   scripts/fuzz-import-road.sh [RUNS [SEED]]     (RUNS per framework and kind, default 3; seed 1;
#                                                  VK_FUZZ_BUDGET seconds for all, default 600;
#                                                  VK_BUILD_DIR overrides build)
#   scripts/fuzz-import-road.sh --replay FRAMEWORK:KIND:SEED
set -uo pipefail
cd "$(dirname "$0")/.."

source scripts/fuzz-tool-copy.sh

python3 - "$work" vantor/data/tests/corpus "$build/fuzz-import-road-failures" "${VK_JOBS:-4}" \
    "${VK_FUZZ_BUDGET:-600}" "$@" <<'PYTHON'
import concurrent.futures
import os
import random
import re
import shutil
import subprocess
import sys
import time

work, corpus, kept, jobs, budget = sys.argv[1], os.path.abspath(sys.argv[2]), sys.argv[3], int(sys.argv[4]), \
    float(sys.argv[5])
arguments = sys.argv[6:]
vantor = os.path.join(work, "bin", "vantor")
LIMIT = 10.0

# framework: corpus folder, -orm value, and how the mutated file is chosen (a path, or a test
# on the sorted relative paths, the first match taken; Propel's largest schema).
FRAMEWORKS = {
    "doctrine2": ("doctrine-orm-2.20", "doctrine2", "tests/Tests/Models/CMS/CmsUser.php"),
    "doctrine2-xml": ("doctrine-orm-2.20", "doctrine2", lambda f: f.endswith(".dcm.xml")),
    "laravel": ("koel", "laravel", "app/Models/Song.php"),
    "cakephp": ("croogo", "cakephp", lambda f: f.endswith("Table.php")),
    "mongodbodm": ("mongodb-odm-2.10", "mongodbodm", lambda f: f.endswith(".dcm.xml")),
    "propel": ("propel2", "propel", "largest schema"),
    "doctrine": ("doctrine1", "doctrine", lambda f: f.endswith(".yml")),
}
KINDS = ["flip", "truncate", "dup-lines", "bad-utf8", "huge-token", "deep-nesting"]

# Runs that fail today for faults of the readers that are not mended yet, each with the reason; a
# run of the list that passes is named so that it can leave the list. Only these may fail.
KNOWN_FAILURES = {}


def chosen_file(framework):
    folder, _, rule = FRAMEWORKS[framework]
    root = os.path.join(corpus, folder)
    if isinstance(rule, str) and rule != "largest schema":
        return rule
    files = sorted(os.path.relpath(os.path.join(d, n), root) for d, _, names in os.walk(root) for n in names)
    if rule == "largest schema":
        files = [f for f in files if f.endswith(".xml") and "schema" in f.lower()]
        files.sort(key=lambda f: -os.path.getsize(os.path.join(root, f)))
    else:
        files = [f for f in files if rule(f)]
    if not files:
        sys.exit(f"fuzz-import-road: no file to mutate for {framework} in {root}")
    return files[0]


def mutated(data, kind, rng, path):
    if kind == "flip":
        out = bytearray(data)
        for _ in range(rng.randint(1, 8)):
            if out:
                out[rng.randrange(len(out))] ^= 1 << rng.randrange(8)
        return bytes(out)
    if kind == "truncate":
        return data[: rng.randrange(max(1, len(data)))]
    lines = data.split(b"\n")
    if kind == "dup-lines":
        start = rng.randrange(len(lines))
        end = min(len(lines), start + rng.randint(1, 12))
        return b"\n".join(lines[:end] + lines[start:end] * rng.randint(1, 50) + lines[end:])
    if kind == "bad-utf8":
        bytes_ = rng.choice([b"\xff", b"\xfe\xff", b"\xc3", b"\x80\x80", b"\xe9", b"\xed\xa0\x80", b"\xc0\xaf",
                             b"\x00"])
        at = rng.randrange(len(data) + 1)
        return data[:at] + bytes_ + data[at:]
    if kind == "huge-token":
        size = rng.choice([64 * 1024, 256 * 1024, 1024 * 1024])
        token = bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz_") for _ in range(64)) * (size // 64)
        # beside a name where there is one, so that the token becomes part of it
        places = [m.end() for m in re.finditer(rb"(class |name=\"|table: |\$|function |[A-Za-z_]+:)", data)]
        at = rng.choice(places) if places else rng.randrange(len(data) + 1)
        return data[:at] + token + data[at:]
    if kind == "deep-nesting":
        depth = rng.choice([1000, 10000, 50000])
        if path.endswith((".yml", ".yaml")):
            return data + b"\n" + b"".join(b"  " * k + b"k%d:\n" % k for k in range(min(depth, 3000)))
        if path.endswith(".xml"):
            opening, closing = b"<n>" * depth, b"</n>" * depth
        else:
            opening, closing = rng.choice([(b"[" * depth, b"]" * depth), (b"(" * depth, b")" * depth),
                                           (b"{" * depth, b"}" * depth)])
        at = rng.randrange(len(data) + 1)
        return data[:at] + opening + closing + data[at:]
    raise ValueError(kind)


def names_input(line, copy):
    """The error line names a file of the copied folder (by its path, or relative to it)."""
    if copy + "/" in line or copy in line:
        return True
    for folder, _, names in os.walk(copy):
        for name in names:
            relative = os.path.relpath(os.path.join(folder, name), copy)
            if len(relative) > 3 and relative in line:
                return True
    return False


def verdict(status, text, copy):
    if status == "timeout":
        return "timeout"
    if status < 0 or (status > 128 and status != 231):
        return "crash"
    if status == 231 or "Unhandled" in text:
        return "escaped"
    if status == 0:
        return "ok"
    errors = [line for line in text.splitlines() if line.startswith("Error:")]
    return "clean" if len(errors) == 1 and names_input(errors[0], copy) else "unusable"


def run(framework, kind, seed, keep_on_fault=True):
    folder, orm, _ = FRAMEWORKS[framework]
    target = chosen_file(framework)
    rng = random.Random(f"{framework}:{kind}:{seed}")
    case = os.path.join(work, f"{framework}-{kind}-{seed}")
    copy = os.path.join(case, "src")
    shutil.copytree(os.path.join(corpus, folder), copy, symlinks=True)
    path = os.path.join(copy, target)
    with open(path, "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(mutated(data, kind, rng, target))
    for sub in ("home", "tmp"):
        os.mkdir(os.path.join(case, sub))
    env = dict(os.environ, HOME=os.path.join(case, "home"), TMPDIR=os.path.join(case, "tmp"),
               XDG_CONFIG_HOME=os.path.join(case, "home", ".config"), QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
    started = time.monotonic()
    try:
        done = subprocess.run([vantor, "-import-project", copy, "-orm", orm, "-export-image",
                               os.path.join(case, "out.pdf")], cwd=case, env=env, capture_output=True,
                              timeout=LIMIT, start_new_session=True)
        status, text = done.returncode, (done.stdout + done.stderr).decode("utf-8", "replace")
    except subprocess.TimeoutExpired as e:
        status, text = "timeout", ((e.stdout or b"") + (e.stderr or b"")).decode("utf-8", "replace")
    elapsed = time.monotonic() - started
    kind_of_run = verdict(status, text, copy)
    if kind_of_run in ("ok", "clean") or not keep_on_fault:
        shutil.rmtree(case, ignore_errors=True)
    else:
        os.makedirs(kept, exist_ok=True)
        destination = os.path.join(kept, os.path.basename(case))
        shutil.rmtree(destination, ignore_errors=True)
        os.makedirs(destination)
        shutil.copy(path, destination)
        with open(os.path.join(destination, "output.txt"), "w") as f:
            f.write(text.replace(case + "/", ""))
        shutil.rmtree(case, ignore_errors=True)
    return kind_of_run, status, elapsed, target, text.replace(case + "/", "")


def first_line(text):
    return next((l for l in text.splitlines() if l.startswith(("Error:", "Unhandled", "***"))), "")[:160]


if arguments and arguments[0] == "--replay":
    framework, kind, seed = arguments[1].split(":")
    result, status, elapsed, target, text = run(framework, kind, int(seed), keep_on_fault=False)
    print(f"{result} {arguments[1]} ({target}, status {status}, {elapsed:.1f} s)\n{text[-4000:]}")
    sys.exit(0 if result in ("ok", "clean") else 1)

runs = int(arguments[0]) if arguments else 3
first_seed = int(arguments[1]) if len(arguments) > 1 else 1
plan = [(f, k, first_seed + i) for f in FRAMEWORKS for k in KINDS for i in range(runs)]
deadline = time.monotonic() + budget
counts = {k: 0 for k in ("ok", "clean", "crash", "escaped", "timeout", "unusable")}
faults, known, mended, left_out = [], [], [], 0
shutil.rmtree(kept, ignore_errors=True)
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    futures = {pool.submit(lambda c=case: None if time.monotonic() > deadline else run(*c)): case for case in plan}
    for future in concurrent.futures.as_completed(futures):
        framework, kind, seed = futures[future]
        result = future.result()
        if result is None:
            left_out += 1
            continue
        kind_of_run, status, elapsed, target, text = result
        counts[kind_of_run] += 1
        name = f"{framework}:{kind}:{seed}"
        if kind_of_run in ("ok", "clean"):
            if name in KNOWN_FAILURES:
                mended.append(name)
            continue
        line = f"{kind_of_run} {name} ({target}, status {status}, {elapsed:.1f} s) {first_line(text)}"
        (known if name in KNOWN_FAILURES else faults).append(line)
print("fuzz-import-road: %d runs (%s)%s, seed %d" % (sum(counts.values()), ", ".join("%s %d" % c for c in counts.items()),
      f", {left_out} left out by the time budget" if left_out else "", first_seed))
for line in sorted(known):
    print("  known: " + line)
for name in sorted(mended):
    print(f"  {name} is in KNOWN_FAILURES but passes now: take it out of the list")
for line in sorted(faults):
    print("  FAULT: " + line)
if faults:
    print(f"fuzz-import-road: {len(faults)} faulty runs, kept in {kept}; "
          "scripts/fuzz-import-road.sh --replay FRAMEWORK:KIND:SEED repeats one", file=sys.stderr)
    sys.exit(1)
PYTHON
exit $?
