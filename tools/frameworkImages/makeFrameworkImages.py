#!/usr/bin/env python3
"""Writes the small framework and importer images of the application data file.

Each image is a 32x32 RGBA PNG: a coloured tile with a light border and the
framework's initials in a 5x7 pixel font drawn at double size.

    python3 tools/frameworkImages/makeFrameworkImages.py vantor/data/files/Images/Frameworks
"""
import struct
import sys
import zlib
from pathlib import Path

FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "X": ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    "Z": ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    "2": ["01110", "10001", "00001", "00110", "01000", "10000", "11111"],
}

# file name, initials, tile colour
IMAGES = [
    ("doctrine.png", "D", (0xE5, 0x6A, 0x2C)),
    ("doctrine2.png", "D2", (0xC8, 0x4B, 0x17)),
    ("propel.png", "P", (0x3A, 0x7B, 0xBF)),
    ("cakephp.png", "C", (0xD3, 0x3C, 0x43)),
    ("mongodbodm.png", "MO", (0x47, 0xA2, 0x48)),
    ("laravel.png", "L", (0xF0, 0x53, 0x40)),
    ("symfony.png", "S", (0x20, 0x20, 0x20)),
    ("zend.png", "Z", (0x68, 0xB6, 0x04)),
    ("othermvc.png", "X", (0x80, 0x80, 0x80)),
    ("database.png", "DB", (0x33, 0x66, 0x99)),
]

SIZE = 32


def Pixels(initials, colour):
    border = tuple(min(255, c + 90) for c in colour)
    rows = [[colour + (255,) for _ in range(SIZE)] for _ in range(SIZE)]
    for i in range(SIZE):
        for j in (0, SIZE - 1):
            rows[i][j] = border + (255,)
            rows[j][i] = border + (255,)
    scale = 2
    width = len(initials) * 6 * scale - scale
    left = (SIZE - width) // 2
    top = (SIZE - 7 * scale) // 2
    for n, letter in enumerate(initials):
        for y, line in enumerate(FONT[letter]):
            for x, bit in enumerate(line):
                if bit == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            rows[top + y * scale + dy][left + (n * 6 + x) * scale + dx] = (255, 255, 255, 255)
    return rows


def Chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def Png(rows):
    raw = b"".join(b"\x00" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + Chunk(b"IHDR", header) + Chunk(b"IDAT", zlib.compress(raw, 9)) + Chunk(b"IEND", b"")


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    folder.mkdir(parents=True, exist_ok=True)
    for name, initials, colour in IMAGES:
        (folder / name).write_bytes(Png(Pixels(initials, colour)))


if __name__ == "__main__":
    main()
