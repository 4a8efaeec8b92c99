#!/usr/bin/env python3
"""Draws the toolbar pictures of the stand-in picture libraries as 24-bit
BMP files: the bitmap library (maker/qxbmp32/pictures, one picture per
button state of the classic look) and the two toolbar picture libraries
(maker/qxpicto2018/pictures and maker/qxpict32/pictures, three states each:
normal, focused, disabled). The pictures are committed; run this again only
to change them:

    python3 tools/make-toolbar-pictures.py

Each picture's top-left pixel is the transparent colour (magenta). The
designs are plain: a note sheet (observations), a clipboard with a cross
(antecedents), a printer (printing), a prescription sheet with a capsule
(prescription); a variant adds a mark (lines written, a red corner, an
orange clock)."""

import os
import struct
import sys

KEY = (255, 0, 255)
INK = (52, 64, 84)
PAPER = (250, 250, 246)
LINE = (120, 132, 150)
RED = (196, 40, 40)
ORANGE = (224, 128, 24)
BLUE = (40, 96, 176)
GREEN = (40, 140, 80)
GREY = (150, 150, 150)
LIGHT = (210, 210, 210)


class Canvas:
    def __init__(self, size):
        self.n = size
        self.px = [[KEY] * size for _ in range(size)]

    def put(self, x, y, c):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill=None, border=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge and border:
                    self.put(x, y, border)
                elif fill:
                    self.put(x, y, fill)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.put(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.put(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def bmp(self):
        row = self.n * 3
        pad = (4 - row % 4) % 4
        data = bytearray()
        for y in range(self.n - 1, -1, -1):
            for (r, g, b) in self.px[y]:
                data += bytes((b, g, r))
            data += b"\0" * pad
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.n, self.n, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        return header + info + bytes(data)


def s(n, v):
    """A length of the 24-pixel design at the canvas size."""
    return v * n // 24


def sheet(c, lines):
    n = c.n
    c.rect(s(n, 5), s(n, 2), s(n, 18), s(n, 21), PAPER, INK)
    if lines:
        for y in (6, 9, 12, 15):
            c.hline(s(n, 8), s(n, 15), s(n, y), LINE)


def observations(c, written):
    sheet(c, written)
    if written:
        n = c.n
        c.rect(s(n, 15), s(n, 2), s(n, 18), s(n, 5), RED, RED)


def antecedents(c, mark, alert):
    n = c.n
    c.rect(s(n, 4), s(n, 3), s(n, 19), s(n, 21), PAPER, INK)
    c.rect(s(n, 8), s(n, 1), s(n, 15), s(n, 4), LIGHT, INK)
    cross = RED if alert else GREEN
    c.rect(s(n, 10), s(n, 7), s(n, 13), s(n, 17), cross, cross)
    c.rect(s(n, 7), s(n, 10), s(n, 16), s(n, 14), cross, cross)
    if mark == "old":
        c.disc(s(n, 18), s(n, 18), s(n, 4), ORANGE)
        c.vline(s(n, 18), s(n, 16), s(n, 18), PAPER)
        c.hline(s(n, 18), s(n, 20), s(n, 18), PAPER)
    elif mark == "recent":
        c.disc(s(n, 18), s(n, 18), s(n, 3), BLUE)


def printer(c, marked):
    n = c.n
    c.rect(s(n, 7), s(n, 3), s(n, 16), s(n, 9), PAPER, INK)
    c.rect(s(n, 3), s(n, 9), s(n, 20), s(n, 17), LIGHT, INK)
    c.rect(s(n, 7), s(n, 15), s(n, 16), s(n, 21), PAPER, INK)
    c.hline(s(n, 9), s(n, 14), s(n, 18), LINE)
    if marked:
        c.disc(s(n, 17), s(n, 12), s(n, 2), RED)


def prescription(c, medication):
    n = c.n
    sheet(c, False)
    c.vline(s(n, 8), s(n, 5), s(n, 11), INK)
    c.hline(s(n, 8), s(n, 11), s(n, 5), INK)
    c.hline(s(n, 8), s(n, 11), s(n, 8), INK)
    c.vline(s(n, 11), s(n, 5), s(n, 8), INK)
    for i in range(4):
        c.put(s(n, 9) + i, s(n, 9) + i, INK)
    if medication:
        c.rect(s(n, 10), s(n, 14), s(n, 14), s(n, 18), RED, INK)
        c.rect(s(n, 14), s(n, 14), s(n, 19), s(n, 18), PAPER, INK)


def state(c, which):
    """normal, focused (a blue line under the picture), disabled (greyed)."""
    n = c.n
    if which == "focused":
        c.hline(s(n, 2), s(n, 21), n - 1, BLUE)
    elif which == "disabled":
        for y in range(n):
            for x in range(n):
                p = c.px[y][x]
                if p != KEY:
                    g = (p[0] * 3 + p[1] * 6 + p[2]) // 10
                    g = 150 + (g - 150) // 3
                    c.px[y][x] = (g, g, g)


DESIGNS = {
    "obs_vide": lambda c: observations(c, False),
    "obs_ecrite": lambda c: observations(c, True),
    "ant": lambda c: antecedents(c, None, False),
    "ant_recent": lambda c: antecedents(c, "recent", False),
    "ant_ancien": lambda c: antecedents(c, "old", False),
    "ant_alerte": lambda c: antecedents(c, None, True),
    "ant_alerte_recent": lambda c: antecedents(c, "recent", True),
    "ant_alerte_ancien": lambda c: antecedents(c, "old", True),
    "imp": lambda c: printer(c, False),
    "imp_marque": lambda c: printer(c, True),
    "ordo": lambda c: prescription(c, False),
    "ordo_medicaments": lambda c: prescription(c, True),
}

# The new look's libraries: the designs of buttons 104, 105 and 118, three states each.
PICTURE_LIBRARIES = [name for name in DESIGNS if not name.startswith("imp")]

# The classic look: one picture per design, 20 pixels (a label line fits under it).
BITMAP_LIBRARY = ["obs_vide", "obs_ecrite", "ant", "ant_recent", "ant_ancien", "imp", "imp_marque", "ordo",
                  "ordo_medicaments"]


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".bmp"), "wb") as f:
        f.write(data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for name in BITMAP_LIBRARY:
        c = Canvas(20)
        DESIGNS[name](c)
        write(os.path.join(root, "maker", "qxbmp32", "pictures"), name, c.bmp())
    for lib, size in (("qxpicto2018", 32), ("qxpict32", 24)):
        for name in PICTURE_LIBRARIES:
            for st in ("normal", "focused", "disabled"):
                c = Canvas(size)
                DESIGNS[name](c)
                state(c, st)
                write(os.path.join(root, "maker", lib, "pictures"), name + "_" + st, c.bmp())
    return 0


if __name__ == "__main__":
    sys.exit(main())
