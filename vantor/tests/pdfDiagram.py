"""A diagram read back from what a PDF page draws, and the figures of how readable it is.

Read(PATH) looks only at the page's drawing (PyMuPDF, Debian's python3-fitz): rectangles, stroked
paths and the texts as they are drawn, each run of text with the box of its glyphs (its "words");
it knows nothing of the program that wrote the file.

- Rectangles: `re` items, axis-aligned quads and closed paths of axis-aligned lines with square
  or rounded corners; equal ones (within 0.75 pt) are one. Each has a parent, the smallest
  rectangle around it.
- Parts: a rectangle inside its parent that spans the parent's whole width at its top or bottom
  (a header band, a body), or sits in one of its corners lower than half of it (a caption tab).
- Words belong to the innermost rectangle around their centre, lifted from a part to the rectangle
  it is part of. A text rectangle is one that is no part and holds words.
- Boxes (tables, and the rounded boxes of collections): text rectangles with a band at their top
  or with rounded corners that do not lie in a part holding words (a label over a table's rows is
  no box) and hold no other such rectangle. Frames (regions, modules, the page's border):
  rectangles around a box. Notes: the other text rectangles (relation captions, comments).
- Lines: the open stroked paths, split where a piece does not start at the previous end; closed
  paths (ellipses, arrowheads) and paths shorter than 1.25 word heights are end marks; paths that
  stay within one box are the box's own drawing. Two lines whose ends meet, just the two of them,
  away from every box and end mark, are one relation. A relation's end boxes are the boxes within
  max(2 pt, 0.35 word heights) of its free ends, else the nearest within 1.5 word heights; an end
  near no box is dangling.

Figures (Drawing.Figures()):
- crossings: (segment, box) pairs where a straight segment of a relation runs more than 1 pt
  inside a box shrunk by 1 pt that is not one of the relation's end boxes;
- overlaps: pairs of words whose glyph boxes share more than 1 square point; equal words at one
  place are one word.

Crossings() and Overlaps() are the same rules on plain rectangles and polylines, for any
diagram's geometry.
"""
import math
import statistics
from collections import defaultdict

SAME = 0.75
PART_TOLERANCE = 1.0
JOIN = 1.0
INSET = 1.0
INSIDE = 1.0
SHORT = 1.25
END = 0.35
END_LEAST = 2.0
END_FAR = 1.5
OVERLAP_AREA = 1.0
CURVE_STEPS = 12


class Grid:
    """Rectangles filed by size: each goes to the level whose cells are at least as large, so that
    a frame and a word are both filed in a few cells."""

    def __init__(self, cell):
        self.cell = max(cell, 1.0)
        self.levels = []

    def _Cells(self, level, r):
        size = self.cell * 4 ** level
        for x in range(math.floor(r[0] / size), math.floor(r[2] / size) + 1):
            for y in range(math.floor(r[1] / size), math.floor(r[3] / size) + 1):
                yield x, y

    def Add(self, item, r):
        level, size = 0, self.cell
        while size < max(r[2] - r[0], r[3] - r[1]):
            level, size = level + 1, size * 4
        while len(self.levels) <= level:
            self.levels.append(defaultdict(list))
        for cell in self._Cells(level, r):
            self.levels[level][cell].append(item)

    def Near(self, r):
        found = set()
        for level, cells in enumerate(self.levels):
            if cells:
                for cell in self._Cells(level, r):
                    found.update(cells.get(cell, ()))
        return found


def Area(r):
    return max(0.0, r[2] - r[0]) * max(0.0, r[3] - r[1])


def Intersection(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def Holds(outer, inner, tolerance=PART_TOLERANCE):
    return (inner[0] >= outer[0] - tolerance and inner[1] >= outer[1] - tolerance and
            inner[2] <= outer[2] + tolerance and inner[3] <= outer[3] + tolerance)


def Distance(r, p):
    return math.hypot(max(r[0] - p[0], 0.0, p[0] - r[2]), max(r[1] - p[1], 0.0, p[1] - r[3]))


def Bounds(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys))


def InsideLength(a, b, r):
    """The length of segment ab inside rectangle r."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    low, high = 0.0, 1.0
    for p, q in ((-dx, a[0] - r[0]), (dx, r[2] - a[0]), (-dy, a[1] - r[1]), (dy, r[3] - a[1])):
        if p == 0:
            if q < 0:
                return 0.0
            continue
        t = q / p
        if p < 0:
            low = max(low, t)
        else:
            high = min(high, t)
        if high <= low:
            return 0.0
    return (high - low) * math.hypot(dx, dy)


def Length(points):
    return sum(math.dist(a, b) for a, b in zip(points, points[1:]))


def Crossings(boxes, relations, cell=50.0):
    """(relation, segment, box) triples where a segment of a relation runs inside a box that is
    not one of its ends. boxes: rectangles (x0, y0, x1, y1); relations: (end boxes, [(a, b)])."""
    grid = Grid(cell)
    for i, r in enumerate(boxes):
        grid.Add(i, r)
    found = []
    for n, (ends, segments) in enumerate(relations):
        for a, b in segments:
            for i in sorted(grid.Near(Bounds((a, b)))):
                if i in ends:
                    continue
                r = boxes[i]
                inner = (r[0] + INSET, r[1] + INSET, r[2] - INSET, r[3] - INSET)
                if inner[2] > inner[0] and inner[3] > inner[1] and InsideLength(a, b, inner) > INSIDE:
                    found.append((n, (a, b), i))
    return found


def Overlaps(rectangles, cell=20.0, least=OVERLAP_AREA):
    """Pairs (i, j), i < j, of rectangles that share more than `least` square points."""
    grid = Grid(cell)
    for i, r in enumerate(rectangles):
        grid.Add(i, r)
    pairs = []
    for i, r in enumerate(rectangles):
        for j in sorted(grid.Near(r)):
            if j > i and Area(Intersection(r, rectangles[j])) > least:
                pairs.append((i, j))
    return pairs


def Median(values, default=0.0):
    return statistics.median(values) if values else default


class Rectangle:
    __slots__ = ("r", "order", "rounded", "parent", "part", "band", "words", "kind")

    def __init__(self, r, order, rounded=False):
        self.r, self.order, self.rounded = r, order, rounded
        self.parent = None
        self.part = False
        self.band = False  # has a part spanning its top
        self.words = 0
        self.kind = None  # "box", "frame", "note" or None


class Relation:
    __slots__ = ("points", "segments", "ends", "dangling")

    def __init__(self, points):
        self.points = points
        self.segments = Straight(points)
        self.ends = set()
        self.dangling = 0


def Straight(points):
    """The segments of a polyline, consecutive collinear pieces of one direction merged."""
    segments = []
    for a, b in zip(points, points[1:]):
        if math.dist(a, b) < 1e-6:
            continue
        if segments:
            p, q = segments[-1]
            u, v = (q[0] - p[0], q[1] - p[1]), (b[0] - a[0], b[1] - a[1])
            across = u[0] * v[1] - u[1] * v[0]
            if abs(across) <= 0.01 * math.hypot(*u) * math.hypot(*v) and u[0] * v[0] + u[1] * v[1] > 0 and \
                    math.dist(q, a) < 1e-6:
                segments[-1] = (p, b)
                continue
        segments.append((a, b))
    return segments


def Curve(p0, p1, p2, p3):
    points = []
    for step in range(1, CURVE_STEPS + 1):
        t = step / CURVE_STEPS
        u = 1 - t
        points.append(tuple(u * u * u * p0[k] + 3 * u * u * t * p1[k] + 3 * u * t * t * p2[k] + t * t * t * p3[k]
                            for k in (0, 1)))
    return points


class Drawing:
    def __init__(self, page_rect, rectangles, paths, words):
        self.page = page_rect
        self.words = words
        self.word_height = Median([w[3] - w[1] for w, _ in words], 9.0)
        self.rectangles = rectangles
        self._Classify()
        self._Relate(paths)

    # -- rectangles and words -------------------------------------------------------------
    def _Classify(self):
        rects = self.rectangles
        grid = Grid(4 * self.word_height)
        for i, rc in enumerate(rects):
            grid.Add(i, rc.r)
        for i, rc in enumerate(rects):
            best = None
            for j in grid.Near(rc.r):
                other = rects[j]
                if j == i or not Holds(other.r, rc.r) or Area(other.r) < Area(rc.r):
                    continue
                if Area(other.r) == Area(rc.r) and other.order > rc.order:
                    continue
                if best is None or Area(other.r) < Area(rects[best].r):
                    best = j
            rc.parent = best
            if best is None:
                continue
            p, r = rects[best].r, rc.r
            wide = abs(r[0] - p[0]) <= PART_TOLERANCE and abs(r[2] - p[2]) <= PART_TOLERANCE
            top, bottom = abs(r[1] - p[1]) <= PART_TOLERANCE, abs(r[3] - p[3]) <= PART_TOLERANCE
            side = abs(r[0] - p[0]) <= PART_TOLERANCE or abs(r[2] - p[2]) <= PART_TOLERANCE
            low = r[3] - r[1] < (p[3] - p[1]) / 2
            if (wide and (top or bottom) and not (top and bottom)) or (side and (top or bottom) and low):
                rc.part = True
                if wide and top and not bottom:
                    rects[best].band = True

        def Owner(i):
            while i is not None and rects[i].part:
                i = rects[i].parent
            return i

        self.word_owner = []
        for w, _ in self.words:
            centre = ((w[0] + w[2]) / 2, (w[1] + w[3]) / 2)
            best = None
            for j in grid.Near((centre[0], centre[1], centre[0], centre[1])):
                if Holds(rects[j].r, (centre[0], centre[1], centre[0], centre[1]), 0.0) and \
                        (best is None or Area(rects[j].r) < Area(rects[best].r)):
                    best = j
            direct = best
            while best is not None:
                rects[best].words += 1
                if not rects[best].part:
                    break
                best = rects[best].parent
            self.word_owner.append(Owner(direct))
        texty = [i for i, rc in enumerate(rects) if not rc.part and rc.words]

        def InTextPart(i):
            parent = rects[i].parent
            return parent is not None and rects[parent].part and rects[parent].words

        banded = [i for i in texty if (rects[i].band or rects[i].rounded) and not InTextPart(i)]
        holds_banded = set()
        for i in banded:
            p = Owner(rects[i].parent)
            while p is not None:
                holds_banded.add(p)
                p = Owner(rects[p].parent)
        for i in banded:
            if i not in holds_banded:
                rects[i].kind = "box"
        for i, rc in enumerate(rects):
            if rc.kind == "box":
                p = Owner(rc.parent)
                while p is not None:
                    if rects[p].kind is None:
                        rects[p].kind = "frame"
                    p = Owner(rects[p].parent)
        for i in texty:
            if rects[i].kind is None:
                rects[i].kind = "note"
        self.boxes = [rc.r for rc in rects if rc.kind == "box"]
        self.frames = [rc.r for rc in rects if rc.kind == "frame"]
        self.notes = [rc.r for rc in rects if rc.kind == "note"]

    # -- lines ----------------------------------------------------------------------------
    def _Relate(self, paths):
        boxes = self.boxes
        self.box_grid = Grid(4 * self.word_height)
        for i, r in enumerate(boxes):
            self.box_grid.Add(i, r)
        short = SHORT * self.word_height
        lines, marks = [], []
        for closed, points in paths:
            if closed or Length(points) < short:
                marks.append(points)
                continue
            near = self.box_grid.Near(Bounds(points))
            if any(Holds(boxes[i], Bounds(points), 0.5) for i in near):
                continue
            lines.append(points)
        mark_grid = Grid(2 * self.word_height)
        for k, points in enumerate(marks):
            mark_grid.Add(k, Bounds(points))
        near_end = max(END_LEAST, END * self.word_height)
        far_end = END_FAR * self.word_height

        def Marks(p):
            found = []
            for k in mark_grid.Near((p[0] - JOIN, p[1] - JOIN, p[0] + JOIN, p[1] + JOIN)):
                if Distance(Bounds(marks[k]), p) <= JOIN:
                    found.append(k)
            return found

        def BoxesAt(p, reach):
            return [i for i in self.box_grid.Near((p[0] - reach, p[1] - reach, p[0] + reach, p[1] + reach))
                    if Distance(boxes[i], p) <= reach]

        # Ends that meet pairwise away from boxes and marks join their lines.
        ends = defaultdict(list)
        for n, points in enumerate(lines):
            for k, p in ((0, points[0]), (1, points[-1])):
                ends[(round(p[0] / JOIN), round(p[1] / JOIN))].append((n, k, p))

        def Partner(n, k, p):
            found = []
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    for m, j, q in ends.get((round(p[0] / JOIN) + dx, round(p[1] / JOIN) + dy), ()):
                        if (m, j) != (n, k) and math.dist(p, q) <= JOIN:
                            found.append((m, j))
            if len(found) != 1 or found[0][0] == n or Marks(p) or BoxesAt(p, near_end):
                return None
            return found[0]

        links = {}
        for n, points in enumerate(lines):
            for k, p in ((0, points[0]), (1, points[-1])):
                partner = Partner(n, k, p)
                if partner:
                    links[(n, k)] = partner
        links = {a: b for a, b in links.items() if links.get(b) == a}
        used = set()
        self.relations = []
        for n in range(len(lines)):
            if n in used:
                continue
            # Walk to one free end, then collect the chain from there.
            start, k = n, 0
            seen = {n}
            while (start, k) in links:
                m, j = links[(start, k)]
                if m in seen:
                    break
                seen.add(m)
                start, k = m, 1 - j
            points, current, side = [], start, k
            while True:
                used.add(current)
                piece = lines[current] if side == 0 else lines[current][::-1]
                points.extend(piece if not points else piece[1:])
                nxt = links.get((current, 1 - side))
                if not nxt or nxt[0] in used:
                    break
                current, side = nxt[0], nxt[1]
            relation = Relation(points)
            for p in (points[0], points[-1]):
                found = set(BoxesAt(p, near_end))
                for k in Marks(p):
                    for q in marks[k]:
                        found.update(BoxesAt(q, near_end))
                if not found:
                    near = sorted((Distance(boxes[i], p), i) for i in BoxesAt(p, far_end))
                    if near:
                        found.add(near[0][1])
                if not found:
                    relation.dangling += 1
                relation.ends |= found
            self.relations.append(relation)

    # -- figures --------------------------------------------------------------------------
    def Crossings(self):
        return Crossings(self.boxes, [(r.ends, r.segments) for r in self.relations], 4 * self.word_height)

    def Overlaps(self):
        return Overlaps([w for w, _ in self.words], 2 * self.word_height)

    def Figures(self):
        crossings, overlaps = self.Crossings(), self.Overlaps()
        heights = [r[3] - r[1] for r in self.boxes]
        lengths = [Length(r.points) for r in self.relations]
        height = Median(heights, 1.0)
        return {"boxes": len(self.boxes), "frames": len(self.frames), "notes": len(self.notes),
                "relations": len(self.relations), "segments": sum(len(r.segments) for r in self.relations),
                "crossings": len(crossings), "overlaps": len(overlaps),
                "dangling": sum(r.dangling for r in self.relations),
                "route total": sum(lengths) / height, "route median": Median(lengths) / height}

    def Describe(self, crossings, overlaps, most=5):
        """Lines naming the first crossings and overlaps, in points from the page's top left."""
        out = []
        for n, (a, b), i in crossings[:most]:
            out.append("a relation segment (%.1f,%.1f)-(%.1f,%.1f) runs through the box (%.1f,%.1f)-(%.1f,%.1f) %s" % (
                a + b + self.boxes[i] + ("[" + self.BoxTitle(i) + "]",)))
        for i, j in overlaps[:most]:
            (w, s), (v, t) = self.words[i], self.words[j]
            out.append("[%s] at (%.1f,%.1f) and [%s] at (%.1f,%.1f) overlap" % (s, w[0], w[1], t, v[0], v[1]))
        return out

    def BoxTitle(self, i):
        r = self.boxes[i]
        inside = sorted((w[1], w[0], s) for w, s in self.words if Holds(r, w, 0.0))
        return inside[0][2] if inside else ""


def Boxy(points, kinds):
    """Whether a closed path draws a rectangle, its corners square or rounded: its lines are
    axis-aligned (two at least), its curves short, and every point lies on its bounds."""
    r = Bounds(points)
    w, h = r[2] - r[0], r[3] - r[1]
    if w < 2 or h < 2:
        return False
    lines = [length for straight, length in kinds if straight is not None]
    if len(lines) < 2 or any(straight is False for straight, _ in kinds):
        return False
    if any(straight is None and length > 0.3 * min(w, h) for straight, length in kinds):
        return False
    corner = 0.3 * min(w, h)
    for p in points:
        on_edge = min(abs(p[0] - r[0]), abs(p[0] - r[2]), abs(p[1] - r[1]), abs(p[1] - r[3])) <= 0.5
        near_corner = min(abs(p[0] - r[0]), abs(p[0] - r[2])) <= corner and \
            min(abs(p[1] - r[1]), abs(p[1] - r[3])) <= corner
        if not (on_edge or near_corner):
            return False
    return True


def Read(path):
    """The drawing of the PDF file's one page."""
    import fitz
    with fitz.open(path) as document:
        if len(document) != 1:
            raise ValueError("%s has %d pages, not one" % (path, len(document)))
        page = document[0]
        rectangles, paths = [], []
        seen = {}

        def AddRectangle(r, order, rounded=False):
            key = tuple(round(v / SAME) for v in r)
            if key in seen:
                return
            seen[key] = True
            rectangles.append(Rectangle(r, order, rounded))

        for order, drawing in enumerate(page.get_drawings()):
            stroked = drawing["type"] in ("s", "fs")
            pieces = []  # polylines of this drawing: (points, item kinds, whether each line is axis-aligned)
            for item in drawing["items"]:
                kind = item[0]
                if kind == "re":
                    r = item[1]
                    AddRectangle((r.x0, r.y0, r.x1, r.y1), order)
                    continue
                if kind == "qu":
                    q = item[1]
                    if q.is_rectangular:
                        r = q.rect
                        AddRectangle((r.x0, r.y0, r.x1, r.y1), order)
                    continue
                if kind == "l":
                    a, b = (item[1].x, item[1].y), (item[2].x, item[2].y)
                    more = [b]
                    straight = abs(a[0] - b[0]) <= 0.01 or abs(a[1] - b[1]) <= 0.01
                elif kind == "c":
                    a, b = (item[1].x, item[1].y), (item[4].x, item[4].y)
                    more = Curve(a, (item[2].x, item[2].y), (item[3].x, item[3].y), b)
                    straight = None
                else:
                    continue
                if pieces and math.dist(pieces[-1][0][-1], a) <= 0.01:
                    pieces[-1][0].extend(more)
                    pieces[-1][1].append((straight, math.dist(a, b)))
                else:
                    pieces.append(([a] + more, [(straight, math.dist(a, b))]))
            for points, kinds in pieces:
                closed = drawing.get("closePath") or math.dist(points[0], points[-1]) <= 0.01
                if closed and Boxy(points, kinds):
                    AddRectangle(Bounds(points), order, any(straight is None for straight, _ in kinds))
                elif stroked:
                    paths.append((bool(closed), points))
        # The texts as they are drawn, one a text-showing run, each with the box of its glyphs:
        # runs drawn over each other stay apart (words read back as lines would merge them).
        words, places = [], set()
        for span in page.get_texttrace():
            text = "".join(chr(c[0]) for c in span["chars"])
            r = span["bbox"]
            if span["type"] == 3 or not text.strip() or r[2] <= r[0] or r[3] <= r[1]:
                continue
            key = (text, round(r[0]), round(r[1]), round(r[2]), round(r[3]))
            if key not in places:
                places.add(key)
                words.append(((r[0], r[1], r[2], r[3]), text))
        r = page.rect
        return Drawing((r.x0, r.y0, r.x1, r.y1), rectangles, paths, words)
