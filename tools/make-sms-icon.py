#!/usr/bin/env python3
"""Draws the SMS reminder icon (12041) of the stand-in bitmap and cursor
library into maker/qxbmp32/pictures/sms.ico: a speech bubble with three
dots, which the appointment lists and the day strip draw on an appointment
that has SMS reminders. The picture is committed; run this again only to
change it:

    python3 tools/make-sms-icon.py

The icon is made by the writer of the family icons."""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))

spec = importlib.util.spec_from_file_location("make_family_icons", os.path.join(HERE, "make-family-icons.py"))
icons = importlib.util.module_from_spec(spec)
spec.loader.exec_module(icons)

GREEN = (40, 150, 70)
WHITE = (255, 255, 255)


def bubble(i):
    i.ellipse(16, 13, 14, 10, GREEN, border=icons.INK)
    # the tail, down to the left
    for y in range(21, 30):
        for x in range(6, 6 + (30 - y)):
            if x >= 6 + (y - 21) // 2:
                i.put(x, y, GREEN)
    for cx in (9, 16, 23):
        for y in range(11, 16):
            for x in range(cx - 2, cx + 3):
                i.put(x, y, WHITE)


def main():
    folder = os.path.join(os.path.dirname(HERE), "maker", "qxbmp32", "pictures")
    i = icons.Icon()
    bubble(i)
    i.write(os.path.join(folder, "sms.ico"))


if __name__ == "__main__":
    main()
