#!/usr/bin/env bash
# Opens random and mutated copies of the shop sample (project file and module file) with the
# built tool, as a user would, and fails on a run that crashes, lets an exception escape, takes
# more than 10 s or ends in error without one "Error:" line. The copies are made from a seed, so
# a failure is repeated by running again with the same seed; each failing copy is kept.
#
#   scripts/fuzz-project-reader.sh [CASES [SEED]]   (default 300 cases, seed from the clock;
#                                                     VK_BUILD_DIR overrides build)
set -uo pipefail
cd "$(dirname "$0")/.."

cases="${1:-300}"
seed="${2:-$(date +%s)}"
source scripts/fuzz-tool-copy.sh
mkdir -p "$work/home" "$work/cases"
kept="$build/fuzz-project-reader-failures"

python3 - "$work/cases" "$cases" "$seed" samples/shop <<'PYTHON' || exit 1
import os, random, re, sys

out, count, seed, sample = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
project = open(os.path.join(sample, "shop.maroka"), "rb").read()
module = open(os.path.join(sample, "catalog.module.xml"), "rb").read()
rng = random.Random(seed)

VALUES = [b"", b" ", b"-1", b"0", b"2147483648", b"99999999999999999999", b"1e308", b"abc", b"true", b"false",
          b"\\", b"\\\\", b"..", b"../../etc/passwd", b"/", b"\\Shop\\Sales\\Customer", b"&amp;", b"&lt;x&gt;",
          b"\xc3\xa9", b"\xff\xfe", b"\x01", b"%s%n%x", b"NaN", b"1.1.3.1584", b"0.0.0.0", b"x" * 5000,
          b"Customer", b"Order", b"id", b"catalog.module.xml", b"shop.maroka", b"'; DROP TABLE Entity; --"]
TAGS = [b"maroka", b"module", b"external-module", b"entity", b"field", b"index", b"index-field", b"association",
        b"association-field", b"association-collection", b"region", b"comment", b"collection", b"embedded",
        b"many-to-many", b"many-to-many-entity", b"inheritance-parent", b"inheritance-child", b"orm-attributes",
        b"attribute", b"visual-data", b"migrations", b"project", b"zurnova", b"unknown"]
ELEMENT = re.compile(rb"<([a-z-]+)\b[^<>]*?(/>|>)", re.S)
ATTRIBUTE = re.compile(rb'([a-z-]+)="([^"]*)"')


def elements(text):
    return [m for m in ELEMENT.finditer(text) if not text[m.start():].startswith(b"<?")]


def mutate(text):
    # A copy already reduced to nothing, or without the markup a kind needs, takes random bytes.
    try:
        return mutate_once(text)
    except (IndexError, ValueError):
        return bytes(rng.randrange(256) for _ in range(rng.randint(0, 200)))


def mutate_once(text):
    kind = rng.randrange(12)
    if kind == 0:  # flip bytes
        data = bytearray(text)
        for _ in range(rng.randint(1, 8)):
            data[rng.randrange(len(data))] = rng.randrange(256)
        return bytes(data)
    if kind == 1:  # cut
        return text[: rng.randrange(len(text))]
    if kind == 2:  # an attribute gets another value
        found = list(ATTRIBUTE.finditer(text))
        m = rng.choice(found)
        return text[: m.start(2)] + rng.choice(VALUES) + text[m.end(2):]
    if kind == 3:  # an attribute is removed
        m = rng.choice(list(ATTRIBUTE.finditer(text)))
        return text[: m.start()] + text[m.end():]
    if kind == 4:  # an element is renamed
        m = rng.choice(elements(text))
        return text[: m.start(1)] + rng.choice(TAGS) + text[m.end(1):]
    if kind == 5:  # an element's opening tag is repeated
        m = rng.choice(elements(text))
        return text[: m.end()] + text[m.start(): m.end()] + text[m.end():]
    if kind == 6:  # an element is cut out
        m = rng.choice(elements(text))
        return text[: m.start()] + text[m.end():]
    if kind == 7:  # an attribute is added
        m = rng.choice(elements(text))
        name = rng.choice([b"uid", b"uuid", b"name", b"from", b"to", b"type", b"size", b"storage-path", b"region",
                           b"many-owner", b"derived-from", b"mn-entity", b"discriminator-field", b"version"])
        return text[: m.end(1)] + b" " + name + b'="' + rng.choice(VALUES) + b'"' + text[m.end(1):]
    if kind == 8:  # a run of text is moved
        a, b = sorted(rng.randrange(len(text)) for _ in range(2))
        c = rng.randrange(len(text))
        return text[:c] + text[a:b] + text[c:]
    if kind == 9:  # deep nesting
        depth = rng.choice([50, 500, 5000])
        m = rng.choice(elements(text))
        tag = rng.choice([b"region", b"module", b"attribute"])
        return text[: m.end()] + (b"<" + tag + b">") * depth + (b"</" + tag + b">") * depth + text[m.end():]
    if kind == 10:  # an internal entity
        decl = b'<!DOCTYPE maroka [<!ENTITY e "' + rng.choice(VALUES) + b'">]>\n'
        at = text.find(b"<maroka")
        text = text[:at] + decl + text[at:]
        m = rng.choice(list(ATTRIBUTE.finditer(text)))
        return text[: m.start(2)] + b"&e;" + text[m.end(2):]
    # random bytes of the same size
    return bytes(rng.randrange(256) for _ in range(rng.randint(0, 2000)))


for n in range(count):
    folder = os.path.join(out, "%04d" % n)
    os.mkdir(folder)
    p, m = project, module
    # Most copies carry one to three mutations in one of the files, some in both.
    for _ in range(rng.randint(1, 3)):
        which = rng.random()
        if which < 0.6:
            p = mutate(p)
        elif which < 0.9:
            m = mutate(m)
        else:
            p, m = mutate(p), mutate(m)
    open(os.path.join(folder, "shop.maroka"), "wb").write(p)
    if rng.random() > 0.05:
        open(os.path.join(folder, "catalog.module.xml"), "wb").write(m)
PYTHON

# one FOLDER: opens the copy in FOLDER; prints a line for a faulty run.
one() {
    local folder=$1 output status started elapsed errors
    started=$(date +%s%N)
    output=$(cd "$folder" && HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" QT_QPA_PLATFORM=offscreen \
        LC_ALL=C.UTF-8 timeout -s KILL 20 "$WORK/bin/vantor" -open-project shop.maroka -export-image out.png 2>&1)
    status=$?
    elapsed=$((($(date +%s%N) - started) / 1000000))
    errors=$(grep -c '^Error: ' <<<"$output")
    if [ "$elapsed" -gt 10000 ]; then
        echo "$folder: took $elapsed ms (status $status)"
    elif [ "$status" -eq 0 ]; then
        [ -s "$folder/out.png" ] || echo "$folder: status 0 without an image"
        touch "$folder/opened"
    elif [ "$status" -eq 1 ]; then
        [ "$errors" -eq 1 ] || echo "$folder: status 1 with $errors error lines: $(head -c 600 <<<"$output")"
        [ ! -e "$folder/out.png" ] || echo "$folder: status 1 and an image written"
    else
        echo "$folder: status $status: $(tail -c 600 <<<"$output")"
    fi
}
export -f one
export WORK="$work"

# A first run in a fresh home folder writes the install record; first runs started together wait
# on each other's settings lock for seconds each, so one runs alone before the copies.
(cd samples/shop && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 \
    "$work/bin/vantor" -open-project shop.maroka -export-image "$work/first.png" >/dev/null 2>&1) ||
    { echo "fuzz-project-reader: the shop sample does not export" >&2; exit 1; }

started=$(date +%s)
report=$(find "$work/cases" -mindepth 1 -maxdepth 1 -type d | sort | xargs -P "${VK_JOBS:-4}" -I{} bash -c 'one {}')
elapsed=$(($(date +%s) - started))
if [ -n "$report" ]; then
    echo "$report"
    rm -rf "$kept"
    mkdir -p "$kept"
    while IFS= read -r line; do
        folder=${line%%:*}
        cp -r "$folder" "$kept/"
    done <<<"$report"
    echo "fuzz-project-reader: $(wc -l <<<"$report") of $cases copies failed (seed $seed), kept in $kept" >&2
    exit 1
fi
opened=$(find "$work/cases" -name opened | wc -l)
echo "fuzz-project-reader: $cases copies without a fault in $elapsed s, $opened exported and the rest refused" \
    "with one error line (seed $seed)"
