#!/usr/bin/env python3
"""Draws the data table's font-size and save buttons with the main window's icon drawing
helpers: a letter "A" with an arrow up or down, and the floppy disk of the main window's Save.

    python3 plot/images/draw_table_icons.py       (writes fontup.png, fontdown.png, save.png)
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "resources", "icons"))

from draw_icons import (BLUE, DARK, GREEN, LIGHT_GRAY, ORANGE, WHITE, Canvas,  # noqa: E402
                        write_png)


def letter_a(c, x0, y0, x1, y1, width, colour):
    """A capital A in the box, strokes `width` units wide."""
    mid = (x0 + x1) / 2
    c.line(x0 + width / 2, y1, mid, y0, width, colour)
    c.line(mid, y0, x1 - width / 2, y1, width, colour)
    bar = y0 + (y1 - y0) * 0.62
    c.line(x0 + (x1 - x0) * 0.27, bar, x1 - (x1 - x0) * 0.27, bar, width * 0.8, colour)


def font_icon(up):
    c = Canvas()
    if up:
        letter_a(c, 1, 6, 19, 29, 3.6, DARK)
        c.polygon([(25, 3), (31, 12), (19, 12)], GREEN)
        c.rect(23, 11, 27, 20, GREEN)
    else:
        letter_a(c, 3, 13, 16, 29, 3.0, DARK)
        c.rect(22, 3, 26, 13, ORANGE)
        c.polygon([(18, 12), (30, 12), (24, 21)], ORANGE)
    return c


def save_icon():
    c = Canvas()
    c.rect(4, 4, 28, 28, BLUE, radius=2)
    c.rect(9, 4, 23, 13, WHITE)
    c.rect(18, 6, 21, 11, BLUE)
    c.rect(8, 17, 24, 28, LIGHT_GRAY)
    return c


def main():
    write_png(os.path.join(HERE, "fontup.png"), font_icon(True))
    write_png(os.path.join(HERE, "fontdown.png"), font_icon(False))
    write_png(os.path.join(HERE, "save.png"), save_icon())


if __name__ == "__main__":
    main()
