#!/usr/bin/env python3
"""Draws the chart drawing palette's pictures of the stand-in bitmap and
cursor library (maker/qxbmp32/pictures): six tool icons (freehand,
selection, line, text, rectangle, ellipse; 32 x 32) and the chart's cursors
of the drawing tools (32 x 32: selection, freehand, selection with a shape
selected, line, text, rectangle, ellipse). The files are committed; run this
again only to change them:

    python3 tools/make-dessin-pictures.py
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def load(name):
    spec = importlib.util.spec_from_file_location(name.replace("-", "_"), os.path.join(HERE, name + ".py"))
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


icons = load("make-family-icons")
imaging = load("make-imaging-pictures")
INK = (52, 64, 84)
BLUE = (40, 96, 176)


def line(put, x0, y0, x1, y1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n))


def freehand(put):
    pts = [(4, 22), (8, 14), (12, 12), (15, 17), (18, 21), (22, 18), (26, 10), (28, 8)]
    for a, b in zip(pts, pts[1:]):
        line(put, *a, *b)


def arrow(put):
    line(put, 6, 4, 6, 24)
    line(put, 6, 4, 20, 18)
    line(put, 6, 24, 11, 19)
    line(put, 11, 19, 20, 18)
    line(put, 11, 19, 15, 27)


def straight(put):
    line(put, 4, 26, 27, 5)


def letter(put):
    line(put, 8, 6, 24, 6)
    line(put, 16, 6, 16, 26)
    line(put, 12, 26, 20, 26)


def box(put):
    line(put, 5, 8, 26, 8)
    line(put, 26, 8, 26, 24)
    line(put, 26, 24, 5, 24)
    line(put, 5, 24, 5, 8)


def oval(put):
    for y in range(32):
        for x in range(32):
            d = ((x - 16) / 11.0) ** 2 + ((y - 16) / 8.0) ** 2
            if 0.82 <= d <= 1.0:
                put(x, y)


def cursor_of(shape, selected=False):
    def draw(put):
        # a small cross at the hot spot (2, 2) and the tool's picture beside it
        for i in range(0, 5):
            put(i, 2)
            put(2, i)
        shape(lambda x, y: put(8 + x // 2, 8 + y // 2))
        if selected:
            for x in range(20, 30):
                put(x, 26)
                put(x, 30)
            for y in range(26, 31):
                put(20, y)
                put(29, y)
    return imaging.cursor(draw, (2, 2))


def icon_of(shape):
    i = icons.Icon()
    i.rect(1, 1, 30, 30, (250, 250, 246), (190, 190, 190))
    shape(lambda x, y: i.put(x, y, BLUE))
    return i


def main():
    folder = os.path.join(os.path.dirname(HERE), "maker", "qxbmp32", "pictures")
    tools = [("main", freehand), ("selection", arrow), ("ligne", straight), ("texte", letter), ("rectangle", box),
             ("ellipse", oval)]
    for name, shape in tools:
        icon_of(shape).write(os.path.join(folder, "dessin_" + name + ".ico"))
    cursors = {"dessin_c_selection.cur": cursor_of(arrow), "dessin_c_main.cur": cursor_of(freehand),
               "dessin_c_selectionne.cur": cursor_of(arrow, True), "dessin_c_ligne.cur": cursor_of(straight),
               "dessin_c_texte.cur": cursor_of(letter), "dessin_c_rectangle.cur": cursor_of(box),
               "dessin_c_ellipse.cur": cursor_of(oval)}
    for name, data in cursors.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
