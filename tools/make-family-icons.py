#!/usr/bin/env python3
"""Draws the act-family icons of the stand-in bitmap library as 32x32 icon
files (32-bit colour with an AND mask) into maker/qxbmp32/pictures/famille_*.ico.
The icons are committed; run this again only to change them:

    python3 tools/make-family-icons.py

The designs are sober: six folders in distinct colours, a tooth, a crown,
an X-ray film, an implant, an orthodontic arch and a scaling instrument."""

import os
import struct

N = 32
INK = (52, 64, 84)
WHITE = (250, 250, 246)


class Icon:
    def __init__(self):
        self.px = [[None] * N for _ in range(N)]

    def put(self, x, y, c):
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill, border=INK):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, border if edge else fill)

    def ellipse(self, cx, cy, rx, ry, fill, border=INK):
        for y in range(N):
            for x in range(N):
                d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
                if d <= 1.0:
                    inner = ((x - cx) / max(rx - 1, 0.5)) ** 2 + ((y - cy) / max(ry - 1, 0.5)) ** 2
                    self.put(x, y, fill if inner <= 1.0 else border)

    def write(self, path):
        xor = b""
        for y in range(N - 1, -1, -1):
            for x in range(N):
                c = self.px[y][x]
                xor += bytes((c[2], c[1], c[0], 255)) if c else b"\0\0\0\0"
        andm = b""
        for y in range(N - 1, -1, -1):
            bits = 0
            for x in range(N):
                bits = (bits << 1) | (0 if self.px[y][x] else 1)
            andm += bits.to_bytes(4, "big")
        header = struct.pack("<IiiHHIIiiII", 40, N, 2 * N, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
        image = header + xor + andm
        with open(path, "wb") as f:
            f.write(struct.pack("<HHH", 0, 1, 1))
            f.write(struct.pack("<BBBBHHII", N, N, 0, 0, 1, 32, len(image), 22))
            f.write(image)


def folder(colour):
    dark = tuple(int(v * 0.75) for v in colour)
    i = Icon()
    i.rect(3, 7, 13, 10, dark)
    i.rect(3, 9, 28, 26, colour)
    i.rect(4, 12, 27, 12, dark, dark)
    return i


def tooth():
    i = Icon()
    i.ellipse(16, 10, 11, 8, WHITE)
    i.rect(8, 12, 24, 18, WHITE, WHITE)
    for x0, x1 in ((8, 14), (18, 24)):
        for y in range(16, 29):
            w = (y - 16) // 4
            i.put(x0 + w, y, INK)
            i.put(x1 - w, y, INK)
            for x in range(x0 + w + 1, x1 - w):
                i.put(x, y, WHITE)
    for y in range(10, 17):
        i.put(5, y, INK)
        i.put(27, y, INK)
    return i


def crown():
    gold = (218, 170, 50)
    i = Icon()
    i.rect(6, 18, 26, 25, gold)
    for k, x in enumerate((6, 13, 19, 26)):
        for y in range(8 + (k % 2) * 3, 18):
            i.put(x, y, INK)
    i.rect(6, 8, 26, 18, gold)
    i.ellipse(10, 8, 2, 2, (196, 40, 40))
    i.ellipse(16, 6, 2, 2, (40, 96, 176))
    i.ellipse(22, 8, 2, 2, (40, 140, 80))
    return i


def xray():
    film = (40, 48, 60)
    i = Icon()
    i.rect(4, 6, 27, 26, film)
    i.ellipse(12, 13, 4, 4, (210, 210, 210), (210, 210, 210))
    i.ellipse(20, 13, 4, 4, (210, 210, 210), (210, 210, 210))
    for y in range(15, 24):
        i.put(10, y, (180, 180, 180))
        i.put(14, y, (180, 180, 180))
        i.put(18, y, (180, 180, 180))
        i.put(22, y, (180, 180, 180))
    return i


def implant():
    metal = (160, 168, 180)
    i = Icon()
    i.ellipse(16, 7, 8, 4, WHITE)
    i.rect(13, 11, 19, 29, metal)
    for y in range(13, 29, 3):
        for x in range(11, 22):
            i.put(x, y, INK)
    return i


def arch():
    wire = (150, 150, 160)
    i = Icon()
    for x in range(3, 29):
        y = int(8 + 0.09 * (x - 16) ** 2)
        i.put(x, y, wire)
        i.put(x, y + 1, wire)
    for x in (6, 11, 16, 21, 26):
        y = int(8 + 0.09 * (x - 16) ** 2)
        i.rect(x - 2, y - 2, x + 2, y + 3, WHITE)
    return i


def instrument():
    steel = (150, 158, 170)
    i = Icon()
    i.rect(14, 4, 18, 22, steel)
    for y in range(22, 29):
        i.put(16 + (y - 22) // 2, y, INK)
        i.put(15 + (y - 22) // 2, y, INK)
    for y in range(6, 21, 3):
        i.put(15, y, INK)
        i.put(17, y, INK)
    return i


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "maker", "qxbmp32", "pictures")
    designs = [
        ("famille_bleu", folder((60, 110, 190))),
        ("famille_vert", folder((60, 150, 90))),
        ("famille_rouge", folder((190, 60, 60))),
        ("famille_orange", folder((230, 140, 40))),
        ("famille_violet", folder((130, 80, 170))),
        ("famille_gris", folder((140, 140, 140))),
        ("famille_dent", tooth()),
        ("famille_couronne", crown()),
        ("famille_radio", xray()),
        ("famille_implant", implant()),
        ("famille_ortho", arch()),
        ("famille_detartrage", instrument()),
    ]
    for name, icon in designs:
        icon.write(os.path.join(out, name + ".ico"))


if __name__ == "__main__":
    main()
