#!/usr/bin/env python3
"""Writes the property browser's test fonts: renamed copies of an installed sans font.

makeTestFonts.py SOURCE.ttf OUTPUT_DIR
  VkTestGone.ttf      family "Vk Test Gone", the source's style
  VkTestSemiBold.ttf  family "Vk Test SemiBold", one style of weight class 600
"""
import os
import sys

from fontTools.ttLib import TTFont


def rename(source, target, family, style, weight_class=None):
    font = TTFont(source)
    name = font["name"]
    for record in list(name.names):
        if record.nameID in (16, 17, 21, 22):
            name.removeNames(nameID=record.nameID)
    full = family if style in ("Regular", "Book") else f"{family} {style}"
    for name_id, text in ((1, family), (2, style), (3, f"{family}:{style}"), (4, full),
                          (6, full.replace(" ", ""))):
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)
    if weight_class is not None:
        font["OS/2"].usWeightClass = weight_class
        # Neither bold nor regular in the style bits.
        font["OS/2"].fsSelection &= ~0b1100001
        font["head"].macStyle &= ~0b1
    font.save(target)


def main():
    source, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    rename(source, os.path.join(out_dir, "VkTestGone.ttf"), "Vk Test Gone", "Book")
    rename(source, os.path.join(out_dir, "VkTestSemiBold.ttf"), "Vk Test SemiBold", "SemiBold", 600)


if __name__ == "__main__":
    main()
