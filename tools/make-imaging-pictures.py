#!/usr/bin/env python3
"""Draws the imaging module's pictures of the stand-in bitmap and cursor
library (maker/qxbmp32/pictures): the acquisition overlay's background
(386 x 480, run-length coded; the single view of a small sensor image: the image area and its
four last-image tiles, the overlay's buttons at their hit boxes), the tools
bar's button picture and sensor-driver picture (20 x 20, top-left pixel
transparent), and three 32 x 32 cursors: the ruler's cross, the loupe's
ring, the panoramic marker's double arrow; the acquisition panel's sensor
and plate-scanner button pictures (24 x 24). The files are committed; run
this again only to change them:

    python3 tools/make-imaging-pictures.py
"""

import importlib.util
import os
import struct
import sys

KEY = (255, 0, 255)
FACE = (212, 208, 200)
DARK = (64, 64, 64)
LIGHT = (250, 250, 250)
SHADE = (128, 128, 128)
BACK = (96, 104, 116)
INK = (52, 64, 84)
BLUE = (40, 96, 176)
GREEN = (40, 140, 80)

# The overlay's buttons (x, y, command) as the pane tests them.
BUTTONS = [(141, 314, 611), (189, 314, 301), (223, 314, 0), (257, 314, 0), (41, 348, 0), (73, 348, 306),
           (141, 348, 111), (223, 348, 606), (141, 378, 303), (189, 378, 607), (223, 378, 0), (257, 378, 608),
           (41, 408, 601), (73, 408, 602), (141, 408, 302), (223, 408, 609), (286, 258, 610)]


def _toolbar_pictures():
    """The drawing of tools/make-toolbar-pictures.py, whose canvas this one extends."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make-toolbar-pictures.py")
    found = importlib.util.spec_from_file_location("toolbar_pictures", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


class Canvas(_toolbar_pictures().Canvas):
    """The toolbar pictures' canvas, of any width and height."""

    def __init__(self, w, h, fill=KEY):
        self.w, self.h, self.n = w, h, max(w, h)
        self.px = [[fill] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def button(self, x, y, w, h):
        self.rect(x, y, x + w, y + h, fill=FACE)
        for i in range(w + 1):
            self.put(x + i, y, LIGHT)
            self.put(x + i, y + h, DARK)
        for j in range(h + 1):
            self.put(x, y + j, LIGHT)
            self.put(x + w, y + j, DARK)

    def rle8(self):
        """8-bit run-length coded (the overlay is made of flat areas)."""
        colours = sorted({c for row in self.px for c in row})
        index = {c: i for i, c in enumerate(colours)}
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            row = [index[c] for c in self.px[y]]
            x = 0
            while x < len(row):
                n = 1
                while x + n < len(row) and n < 255 and row[x + n] == row[x]:
                    n += 1
                data += bytes((n, row[x]))
                x += n
            data += b"\0\0"
        data += b"\0\1"
        table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in colours)
        offset = 54 + len(table)
        header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 8, 1, len(data), 2835, 2835, len(colours), 0)
        return header + info + table + bytes(data)

    def bmp(self):
        row = self.w * 3
        pad = (4 - row % 4) % 4
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            for (r, g, b) in self.px[y]:
                data += bytes((b, g, r))
            data += b"\0" * pad
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        return header + info + bytes(data)


def overlay():
    c = Canvas(386, 480, BACK)
    c.rect(22, 28, 361, 240, fill=(0, 0, 0))
    for (x, y, command) in BUTTONS:
        c.button(x, y, 25, 23)
        if command == 0:
            c.rect(x + 9, y + 9, x + 16, y + 14, fill=SHADE)
        else:
            c.rect(x + 8, y + 8, x + 17, y + 15, border=INK)
    return c


def tool_button():
    c = Canvas(20, 20)
    c.rect(3, 4, 16, 15, fill=LIGHT, border=INK)
    c.rect(6, 7, 13, 12, fill=SHADE)
    return c


def sensor_button():
    c = Canvas(20, 20)
    c.rect(4, 3, 15, 16, fill=BLUE, border=INK)
    c.rect(7, 6, 12, 9, fill=GREEN)
    return c


def acquisition_button(body, mark, pressed=False):
    """A 24 x 24 picture of the acquisition panel's buttons: a sensor (card
    model 1, model 2, other models, their option state) or the plate
    scanner's three states."""
    c = Canvas(24, 24)
    d = 1 if pressed else 0
    c.rect(4 + d, 5 + d, 19 + d, 18 + d, fill=body, border=INK)
    c.rect(8 + d, 9 + d, 15 + d, 14 + d, fill=mark)
    return c


def cursor(draw, hot):
    """A 32 x 32 monochrome cursor: draw(put) marks the black pixels; the
    pixels around them are white, the rest transparent."""
    black = set()
    draw(lambda x, y: black.add((x, y)))
    white = set()
    for (x, y) in black:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                p = (x + dx, y + dy)
                if p not in black and 0 <= p[0] < 32 and 0 <= p[1] < 32:
                    white.add(p)
    xor = bytearray()
    mask = bytearray()
    for y in range(31, -1, -1):
        xbits = mbits = 0
        for x in range(32):
            opaque = (x, y) in black or (x, y) in white
            xbits = (xbits << 1) | (1 if (x, y) in white else 0)
            mbits = (mbits << 1) | (0 if opaque else 1)
        xor += struct.pack(">I", xbits)
        mask += struct.pack(">I", mbits)
    info = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info + palette + bytes(xor) + bytes(mask)
    head = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, hot[0], hot[1], len(image), 22)
    return head + image


def ruler(put):
    for i in range(2, 30):
        if abs(i - 16) > 2:
            put(i, 16)
            put(16, i)


def loupe(put):
    for y in range(32):
        for x in range(32):
            d = (x - 13) ** 2 + (y - 13) ** 2
            if 64 <= d <= 100:
                put(x, y)
    for i in range(21, 29):
        put(i, i)
        put(i + 1, i)


def marker(put):
    for x in range(4, 29):
        put(x, 16)
    for i in range(1, 6):
        put(4 + i, 16 - i)
        put(4 + i, 16 + i)
        put(28 - i, 16 - i)
        put(28 - i, 16 + i)
    for y in range(6, 27):
        put(16, y)


def tooth_picker():
    """The image record dialog's tooth-chart picker button: a small tooth."""
    c = Canvas(16, 12)
    c.rect(4, 1, 11, 6, fill=LIGHT, border=INK)
    c.rect(4, 6, 6, 10, fill=LIGHT, border=INK)
    c.rect(9, 6, 11, 10, fill=LIGHT, border=INK)
    return c


def main():
    folder = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "maker", "qxbmp32", "pictures")
    os.makedirs(folder, exist_ok=True)
    files = {
        "radio_overlay.bmp": overlay().rle8(),
        "radio_bouton.bmp": tool_button().bmp(),
        "radio_capteur.bmp": sensor_button().bmp(),
        "acq_capteur2.bmp": acquisition_button(BLUE, LIGHT).bmp(),
        "acq_capteur2_option.bmp": acquisition_button(BLUE, GREEN, True).bmp(),
        "acq_capteur1.bmp": acquisition_button(GREEN, LIGHT).bmp(),
        "acq_capteur1_option.bmp": acquisition_button(GREEN, BLUE, True).bmp(),
        "acq_capteur_port.bmp": acquisition_button(SHADE, LIGHT).bmp(),
        "acq_capteur.bmp": acquisition_button(INK, GREEN).bmp(),
        "acq_plaques.bmp": acquisition_button(LIGHT, BLUE).bmp(),
        "acq_plaques_appui.bmp": acquisition_button(LIGHT, BLUE, True).bmp(),
        "acq_plaques_focus.bmp": acquisition_button(LIGHT, GREEN).bmp(),
        "radio_schema.bmp": tooth_picker().bmp(),
        "regle.cur": cursor(ruler, (16, 16)),
        "loupe.cur": cursor(loupe, (13, 13)),
        "marqueur.cur": cursor(marker, (16, 16)),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
