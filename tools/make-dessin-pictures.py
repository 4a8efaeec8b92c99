#!/usr/bin/env python3
"""Draws the drawing palette's pictures of the stand-in bitmap and cursor
library into maker/qxbmp32/pictures/: the six tool icons (free-hand,
selection, line, text, rectangle, ellipse), the implants icon, and the
tool cursors 14500 to 14507. The pictures are committed; run this again
only to change them:

    python3 tools/make-dessin-pictures.py

Icons and cursors are made by the same writers as the family icons and the
imaging cursors."""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def _load(name):
    spec = importlib.util.spec_from_file_location(name.replace("-", "_"), os.path.join(HERE, name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


icons = _load("make-family-icons")
pictures = _load("make-imaging-pictures")
INK = icons.INK
RED = (200, 40, 40)
BLUE = (40, 80, 190)


def line(put, x0, y0, x1, y1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n))


def icon(draw):
    i = icons.Icon()
    draw(i)
    return i


def freehand(i):
    pts = [(4, 22), (8, 14), (12, 18), (16, 10), (20, 16), (24, 8), (28, 12)]
    for (a, b) in zip(pts, pts[1:]):
        for d in (0, 1):
            line(lambda x, y: i.put(x, y, BLUE), a[0], a[1] + d, b[0], b[1] + d)


def selection(i):
    for y in range(4, 26):
        for x in range(6, 6 + (y - 4) // 2 + 1):
            i.put(x, y, INK)
    line(lambda x, y: i.put(x, y, INK), 10, 20, 16, 28)
    line(lambda x, y: i.put(x, y, INK), 11, 20, 17, 28)


def straight(i):
    for d in (0, 1):
        line(lambda x, y: i.put(x, y, BLUE), 4, 27 - d, 27, 4 - d)


def text(i):
    for x in range(7, 25):
        for y in (5, 6):
            i.put(x, y, INK)
    for y in range(5, 27):
        for x in (15, 16):
            i.put(x, y, INK)
    for x in range(12, 20):
        i.put(x, 26, INK)


def rectangle(i):
    i.rect(4, 8, 27, 23, None, BLUE)


def ellipse(i):
    for y in range(32):
        for x in range(32):
            d = ((x - 15.5) / 12) ** 2 + ((y - 15.5) / 8) ** 2
            if 0.78 <= d <= 1.0:
                i.put(x, y, BLUE)


def implants(i):
    i.rect(13, 3, 18, 8, (230, 230, 220))
    for y in range(9, 29):
        w = 4 if y < 25 else 4 - (y - 24)
        for x in range(16 - w, 16 + w):
            i.put(x, y, (170, 170, 160) if (y % 4) else INK)


def arrow(put):
    for y in range(0, 18):
        for x in range(0, y // 2 + 1):
            if x == 0 or x == y // 2 or y == 17:
                put(x, y)


def pencil(put):
    line(put, 2, 29, 26, 5)
    line(put, 5, 29, 29, 5)
    line(put, 2, 29, 5, 29)


def frame(put, x0, y0, x1, y1):
    for x in range(x0, x1 + 1):
        put(x, y0)
        put(x, y1)
    for y in range(y0, y1 + 1):
        put(x0, y)
        put(x1, y)


def selected(put):
    arrow(put)
    frame(put, 14, 20, 29, 30)


def cross_with(mark):
    def draw(put):
        for i in range(0, 15):
            if abs(i - 7) > 1:
                put(i, 7)
                put(7, i)
        mark(put)
    return draw


def mark_line(put):
    line(put, 16, 30, 30, 16)


def mark_text(put):
    for x in range(18, 29):
        put(x, 18)
    for y in range(18, 30):
        put(23, y)


def mark_rect(put):
    frame(put, 16, 18, 29, 29)


def mark_ellipse(put):
    for y in range(14, 32):
        for x in range(14, 32):
            d = ((x - 23) / 7) ** 2 + ((y - 24) / 5) ** 2
            if 0.7 <= d <= 1.0:
                put(x, y)


def main():
    folder = os.path.join(os.path.dirname(HERE), "maker", "qxbmp32", "pictures")
    for name, draw in (("dessin_main.ico", freehand), ("dessin_selection.ico", selection), ("dessin_ligne.ico", straight),
                       ("dessin_texte.ico", text), ("dessin_rectangle.ico", rectangle), ("dessin_ellipse.ico", ellipse),
                       ("dessin_implants.ico", implants)):
        icon(draw).write(os.path.join(folder, name))
    cursors = {
        "dessin_selection.cur": (arrow, (0, 0)),
        "dessin_main.cur": (pencil, (2, 29)),
        "dessin_selection_objet.cur": (selected, (0, 0)),
        "dessin_ligne.cur": (cross_with(mark_line), (7, 7)),
        "dessin_reserve.cur": (cross_with(lambda put: None), (7, 7)),
        "dessin_texte.cur": (cross_with(mark_text), (7, 7)),
        "dessin_rectangle.cur": (cross_with(mark_rect), (7, 7)),
        "dessin_ellipse.cur": (cross_with(mark_ellipse), (7, 7)),
    }
    for name, (draw, hot) in cursors.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(pictures.cursor(draw, hot))
    return 0


if __name__ == "__main__":
    sys.exit(main())
