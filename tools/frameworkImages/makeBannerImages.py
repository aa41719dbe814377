#!/usr/bin/env python3
"""Writes the two export banners, 200x50 RGB PNG pictures: the product's name in antialiased bold
Liberation Sans on its coloured ground, with a thin light rule under it. The build runs it; the
pictures are compiled into the diagram library.

    python3 tools/frameworkImages/makeBannerImages.py OUTPUT_FOLDER
"""
import os
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

WIDTH, HEIGHT = 200, 50

# file name, text, ground colour, text colour
BANNERS = [
    ("modelBannerVantor.png", "Vantor", (0x1F, 0x4E, 0x8C), (0xFF, 0xFF, 0xFF)),
    ("modelBannerMaroka.png", "Maroka", (0xB3, 0x3A, 0x2B), (0xFF, 0xFF, 0xFF)),
]


def font_file():
    """The bold face fontconfig gives for Liberation Sans (fonts-liberation2)."""
    try:
        path = subprocess.run(["fc-match", "--format", "%{file}", "Liberation Sans:bold"], check=True,
                              stdout=subprocess.PIPE, text=True, timeout=60).stdout.strip()
    except (OSError, subprocess.SubprocessError) as error:
        sys.exit(f"makeBannerImages: fc-match failed: {error}")
    if "LiberationSans-Bold" not in os.path.basename(path):
        sys.exit(f"makeBannerImages: fontconfig gives {path!r} for Liberation Sans bold: install fonts-liberation2")
    return path


def banner(text, ground, colour, face):
    image = Image.new("RGB", (WIDTH, HEIGHT), ground)
    draw = ImageDraw.Draw(image)
    font = ImageFont.truetype(face, 30)
    left, top, right, bottom = draw.textbbox((0, 0), text, font=font)
    x = (WIDTH - (right - left)) // 2 - left
    y = (HEIGHT - 6 - (bottom - top)) // 2 - top
    draw.text((x, y), text, font=font, fill=colour)
    rule = tuple((c + 255) // 2 for c in ground)
    draw.rectangle((x + left, HEIGHT - 8, x + right - 1, HEIGHT - 7), fill=rule)
    return image


def main(argv):
    if len(argv) != 1:
        sys.exit(__doc__)
    folder = argv[0]
    os.makedirs(folder, exist_ok=True)
    face = font_file()
    for name, text, ground, colour in BANNERS:
        target = os.path.join(folder, name)
        partial = target + ".part"
        banner(text, ground, colour, face).save(partial, format="PNG", optimize=True)
        os.replace(partial, target)


if __name__ == "__main__":
    main(sys.argv[1:])
