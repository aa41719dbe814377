#!/usr/bin/env python3
"""Draws the cursor pictures of the cursor catalogue as 32 x 32 PNG files beside this script.

    python3 drawCursors.py

Black shapes with a white outline on a transparent ground, written with the standard library
alone. The PNG files are checked in; run the script again only to change the pictures.
"""
import math
import os
import struct
import zlib

SIZE = 32
HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self):
        self.ink = [[False] * SIZE for _ in range(SIZE)]

    def dot(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.ink[y][x] = True

    def line(self, x0, y0, x1, y1, width=2):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1) * 4
        r = width / 2.0
        for i in range(steps + 1):
            t = i / steps
            cx = x0 + (x1 - x0) * t
            cy = y0 + (y1 - y0) * t
            for y in range(int(cy - r) - 1, int(cy + r) + 2):
                for x in range(int(cx - r) - 1, int(cx + r) + 2):
                    if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                        self.dot(x, y)

    def polygon(self, points):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(points, x + 0.5, y + 0.5):
                    self.dot(x, y)

    def circle(self, cx, cy, radius, width=2):
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if abs(d - radius) <= width / 2.0:
                    self.dot(x, y)

    def disc(self, cx, cy, radius):
        for y in range(SIZE):
            for x in range(SIZE):
                if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius:
                    self.dot(x, y)

    def rows(self):
        out = []
        for y in range(SIZE):
            row = bytearray([0])
            for x in range(SIZE):
                if self.ink[y][x]:
                    row += bytes([0, 0, 0, 255])
                elif any(self.ink[yy][xx] for yy in range(max(0, y - 1), min(SIZE, y + 2))
                         for xx in range(max(0, x - 1), min(SIZE, x + 2))):
                    row += bytes([255, 255, 255, 255])
                else:
                    row += bytes([0, 0, 0, 0])
            out.append(bytes(row))
        return b"".join(out)


def inside(points, x, y):
    result = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def write_png(path, canvas):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(canvas.rows(), 9))
    data += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def arrow(c, x=4, y=3, scale=1.0):
    s = scale
    c.polygon([(x, y), (x, y + 20 * s), (x + 5 * s, y + 15 * s), (x + 9 * s, y + 23 * s), (x + 12 * s, y + 22 * s),
               (x + 8 * s, y + 14 * s), (x + 14 * s, y + 14 * s)])


def double_arrow(c, x0, y0, x1, y1):
    c.line(x0, y0, x1, y1)
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    px, py = -uy, ux
    for (tx, ty, dx, dy) in ((x0, y0, ux, uy), (x1, y1, -ux, -uy)):
        c.polygon([(tx, ty), (tx + 7 * dx + 5 * px, ty + 7 * dy + 5 * py), (tx + 7 * dx - 5 * px, ty + 7 * dy - 5 * py)])


def hourglass(c, x, y, w, h):
    c.line(x, y, x + w, y)
    c.line(x, y + h, x + w, y + h)
    c.polygon([(x + 1, y + 1), (x + w - 1, y + 1), (x + w / 2, y + h / 2)])
    c.polygon([(x + w / 2, y + h / 2), (x + w - 1, y + h - 1), (x + 1, y + h - 1)])


def hand(c, closed):
    c.polygon([(9, 16), (9, 26), (13, 30), (23, 30), (26, 25), (26, 15), (9, 15)])
    fingers = [(11, 10 if not closed else 13), (15, 6 if not closed else 12), (19, 7 if not closed else 12),
               (23, 10 if not closed else 13)]
    for fx, top in fingers:
        c.line(fx, top, fx, 17, width=3)
    if not closed:
        c.line(9, 20, 4, 15, width=3)


def split(c, vertical):
    if vertical:
        c.line(4, 14, 28, 14)
        c.line(4, 18, 28, 18)
        double_arrow(c, 16, 2, 16, 30)
    else:
        c.line(14, 4, 14, 28)
        c.line(18, 4, 18, 28)
        double_arrow(c, 2, 16, 30, 16)


def draw(name):
    c = Canvas()
    if name == "arrow":
        arrow(c)
    elif name == "uparrow":
        c.polygon([(16, 2), (26, 14), (19, 14), (19, 30), (13, 30), (13, 14), (6, 14)])
    elif name == "cross":
        c.line(16, 3, 16, 29)
        c.line(3, 16, 29, 16)
    elif name == "wait":
        hourglass(c, 8, 3, 16, 26)
    elif name == "ibeam":
        c.line(16, 5, 16, 27)
        c.line(11, 4, 21, 4)
        c.line(11, 28, 21, 28)
    elif name == "sizev":
        double_arrow(c, 16, 2, 16, 30)
    elif name == "sizeh":
        double_arrow(c, 2, 16, 30, 16)
    elif name == "sizef":
        double_arrow(c, 4, 4, 28, 28)
    elif name == "sizeb":
        double_arrow(c, 28, 4, 4, 28)
    elif name == "sizeall":
        double_arrow(c, 16, 1, 16, 31)
        double_arrow(c, 1, 16, 31, 16)
    elif name == "vsplit":
        split(c, True)
    elif name == "hsplit":
        split(c, False)
    elif name == "hand":
        c.line(14, 3, 14, 17, width=3)
        c.polygon([(10, 16), (10, 25), (14, 30), (24, 30), (27, 24), (27, 15), (10, 15)])
    elif name == "forbidden":
        c.circle(16, 16, 12, width=3)
        c.line(8, 24, 24, 8, width=3)
    elif name == "openhand":
        hand(c, False)
    elif name == "closedhand":
        hand(c, True)
    elif name == "whatsthis":
        arrow(c, 2, 3, 0.9)
        c.circle(23, 9, 5, width=2)
        c.line(23, 14, 23, 19)
        c.disc(23, 25, 1.6)
    elif name == "busy":
        arrow(c, 2, 3, 0.9)
        hourglass(c, 18, 14, 10, 15)
    else:
        raise SystemExit(f"no picture for {name}")
    return c


NAMES = ["arrow", "uparrow", "cross", "wait", "ibeam", "sizev", "sizeh", "sizef", "sizeb", "sizeall", "vsplit",
         "hsplit", "hand", "forbidden", "openhand", "closedhand", "whatsthis", "busy"]

if __name__ == "__main__":
    for n in NAMES:
        write_png(os.path.join(HERE, f"cursor-{n}.png"), draw(n))
    print(f"wrote {len(NAMES)} cursor pictures to {HERE}")
