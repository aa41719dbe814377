#!/usr/bin/python3
"""Compares the exports of a build with reference exports made earlier.

`make` exports the bundled shop sample and a generated project of 1,000 entities (the export
benchmark's generator, which always writes the same file) to PNG, JPG and PDF with the given tool
and keeps, in the reference folder, the PNGs, the JPGs and the PDFs rendered by pdftoppm at 72 dpi
(in tiles). `check` makes the same exports with the given tool and compares them with the
reference pixel by pixel.
Each run gets a settings folder of its own, so that every run counts as the first and the banner
that the run counter chooses is the same, and a clock that `time()` reads as one fixed second
(a small preloaded library), so that the colours drawn from the generator it seeds are the same.

    compareExports.py make  --vantor BIN --data VANTOR_GFS --reference FOLDER [--sample FILE]
    compareExports.py check --vantor BIN --data VANTOR_GFS --reference FOLDER [--sample FILE]

Exit status 1 when an export fails, a reference is missing or an image differs (the report names
the case, the sizes or the box of the differing pixels and how many differ).
"""

import argparse
import concurrent.futures
import math
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image, ImageChops

Image.MAX_IMAGE_PIXELS = None
HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "generateNestedProject.py")


# time() answers one fixed second and rand() runs its own sequence from one fixed seed, whatever
# srand() was given: the diagram's palette starts at an entry drawn from rand().
FIXED_CLOCK = r"""
#include <time.h>
static unsigned long state = 20260101u;
time_t time(time_t* out)
{
    if (out)
        *out = 1767225600;
    return 1767225600;
}
void srand(unsigned seed)
{
    (void)seed;
    state = 20260101u;
}
int rand(void)
{
    state = state * 1103515245u + 12345u;
    return (int)((state >> 16) & 0x7fff);
}
"""
TILE = 4096


def fixed_clock_library(work):
    """The library of FIXED_CLOCK, built once per run with cc."""
    library = os.path.join(work, "libfixedclock.so")
    if not os.path.exists(library):
        source = os.path.join(work, "fixedclock.c")
        with open(source, "w", encoding="utf-8") as f:
            f.write(FIXED_CLOCK)
        subprocess.run(["cc", "-shared", "-fPIC", "-O2", "-o", library, source], check=True)
    return library


def export(vantor, data, project, output, work):
    """One export in a fresh settings folder; raises with the tool's last lines on failure."""
    tool = os.path.join(work, "tool")
    if os.path.exists(tool):
        shutil.rmtree(tool)
    os.makedirs(os.path.join(tool, "home"))
    shutil.copy2(vantor, os.path.join(tool, "vantor"))
    shutil.copy2(data, os.path.join(tool, "Vantor.gfs"))
    env = dict(os.environ, HOME=os.path.join(tool, "home"), XDG_CONFIG_HOME=os.path.join(tool, "home", ".config"),
               QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8", LD_PRELOAD=fixed_clock_library(work))
    done = subprocess.run([os.path.join(tool, "vantor"), "-open-project", project, "-export-image", output],
                          env=env, capture_output=True, text=True, errors="replace")
    if done.returncode != 0:
        raise RuntimeError("%s: status %d: %s" % (output, done.returncode,
                                                  (done.stdout + done.stderr).strip().splitlines()[-3:]))


def rendered(pdf, stem):
    """The PDF's page at 72 dpi as PNG tiles of TILE pixels a side (pdftoppm renders a large page
    whole many times slower), four at a time; returns [(tile name, file)]."""
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    size = [line.split() for line in info.splitlines() if line.startswith("Page size:")][0]
    width, height = int(math.ceil(float(size[2]))), int(math.ceil(float(size[4])))
    tiles = [(x, y) for y in range(0, height, TILE) for x in range(0, width, TILE)]

    def one(tile):
        name = "%s-%d-%d" % (stem, tile[0], tile[1])
        subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", "-x", str(tile[0]), "-y", str(tile[1]),
                        "-W", str(TILE), "-H", str(TILE), pdf, name], check=True)
        return ("%s-72dpi-%d-%d.png" % (os.path.basename(stem), tile[0], tile[1]), name + ".png")

    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        return list(pool.map(one, tiles))


def cases(sample, work):
    projects = [("shop", os.path.abspath(sample))]
    folder = os.path.join(work, "generated-1000")
    subprocess.run([sys.executable, GENERATOR, folder, "--entities", "1000", "--name", "nested"], check=True,
                   stdout=subprocess.DEVNULL)
    projects.append(("nested-1000", os.path.join(folder, "nested.maroka")))
    return projects


def images(vantor, data, sample, work):
    """(name, image file) of every export: the PNG and the JPG themselves (a JPG compared by its
    decoded pixels) and the PDF's rendering."""
    out = []
    for name, project in cases(sample, work):
        png = os.path.join(work, name + ".png")
        jpg = os.path.join(work, name + ".jpg")
        pdf = os.path.join(work, name + ".pdf")
        export(vantor, data, project, png, work)
        export(vantor, data, project, jpg, work)
        export(vantor, data, project, pdf, work)
        out.append((name + ".png", png))
        out.append((name + ".jpg", jpg))
        out += rendered(pdf, os.path.join(work, name + ".pdf"))
    return out


def difference(reference, candidate):
    """None when the pixels are equal, else a text saying how they differ."""
    with Image.open(reference) as a, Image.open(candidate) as b:
        if a.size != b.size:
            return "size %d x %d, reference %d x %d" % (b.size + a.size)
        a, b = a.convert("RGB"), b.convert("RGB")
        if a.tobytes() == b.tobytes():
            return None
        box = ImageChops.difference(a, b).getbbox()
        if box is None:
            return None
        differing = sum(1 for p in ImageChops.difference(a.crop(box), b.crop(box)).convert("L").getdata() if p)
        return "%d pixels differ within (%d, %d)-(%d, %d)" % ((differing,) + box)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("action", choices=["make", "check"])
    parser.add_argument("--vantor", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--reference", required=True, help="folder of the reference images")
    parser.add_argument("--sample", default=os.path.join(HERE, "..", "..", "samples", "shop", "shop.maroka"))
    args = parser.parse_args(argv)
    work = tempfile.mkdtemp(prefix="vantor-compare-")
    try:
        made = images(args.vantor, args.data, args.sample, work)
        if args.action == "make":
            os.makedirs(args.reference, exist_ok=True)
            for name, path in made:
                shutil.copy2(path, os.path.join(args.reference, name))
                print("reference %s written" % os.path.join(args.reference, name))
            return 0
        failed = 0
        for name, path in made:
            reference = os.path.join(args.reference, name)
            if not os.path.exists(reference):
                print("FAILED: %s: no reference %s (make it first)" % (name, reference))
                failed += 1
                continue
            problem = difference(reference, path)
            if problem:
                print("FAILED: %s: %s" % (name, problem))
                failed += 1
            else:
                print("same: %s" % name)
        return 1 if failed else 0
    except (RuntimeError, subprocess.CalledProcessError) as error:
        print("Error: %s" % error, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
