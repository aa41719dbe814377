#!/usr/bin/env python3
"""Pixels of relation lines around their captions, for the export road.

Usage: relationLinePixels.py VARIED.png FIXED.png FIXED-BBOX.html CAPTION...

The two images are the same diagram rendered at 72 dpi without smoothing, once with varied and
once with fixed line colours; the bbox file is `pdftotext -bbox` of the fixed document, so its
word boxes are pixel positions. Around each caption, the line pixels are those that the two images
draw in different colours, the varied one not light: the backgrounds of modules and regions, whose
colours also vary from run to run, are light in every channel, the line colours are not. Prints one line per caption: caption|line pixels|of them 969696.
"""
import collections
import re
import subprocess
import sys


def load(path):
    width, height = (int(v) for v in subprocess.check_output(["identify", "-format", "%w %h", path]).split())
    return width, height, subprocess.check_output(["convert", path, "-depth", "8", "rgb:-"])


def pixel(image, x, y):
    start = (y * image[0] + x) * 3
    return image[2][start:start + 3]


def main():
    varied, fixed = load(sys.argv[1]), load(sys.argv[2])
    with open(sys.argv[3], encoding="utf-8") as bbox:
        words = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                           bbox.read())
    for caption in sys.argv[4:]:
        line = []
        for x0, y0, x1, y1, word in words:
            if word != caption.split()[0]:
                continue
            window = [(x, y) for x in range(max(0, int(float(x0)) - 30), min(varied[0], int(float(x1)) + 60))
                      for y in range(max(0, int(float(y0)) - 30), min(varied[1], int(float(y1)) + 30))]
            for x, y in window:
                colour, fixedColour = pixel(varied, x, y), pixel(fixed, x, y)
                if colour != fixedColour and min(colour) < 0xE0:
                    line.append(fixedColour.hex().upper())
        print("%s|%d|%d" % (caption, len(line), collections.Counter(line)["969696"]))


if __name__ == "__main__":
    main()
