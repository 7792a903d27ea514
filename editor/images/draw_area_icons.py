#!/usr/bin/env python3
"""Draws the pictures of the area actions (copy, cut, paste, delete, reset, read, write, undo,
redo) with the main window's icon drawing helpers: a green fan stands for an area.

    python3 editor/images/draw_area_icons.py       (writes area_*.png beside this script)
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "resources", "icons"))

from draw_icons import (BLUE, DARK, GRAY, GREEN, LIGHT_BLUE, ORANGE, RED, WHITE,  # noqa: E402
                        Canvas, arrow, cross, write_png)

PALE_GREEN = (120, 200, 150, 255)
BROWN = (150, 100, 50, 255)


def fan(c, cx, cy, radius, colour, spread):
    """A detection area: a sector opening upwards from the sensor at (cx, cy)."""
    c.circle(cx, cy, radius, colour, start=90 - spread, end=90 + spread)


def card(c, x0, y0, x1, y1):
    c.rect(x0, y0, x1, y1, DARK, radius=2)
    c.rect(x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5, WHITE, radius=1.5)


def ring_arrow(c, cx, cy, radius, width, start, end, colour, head_at, clockwise):
    """An arc of a ring from `start` to `end` degrees (counter-clockwise, as the canvas counts),
    with a head at the angle `head_at` pointing along the ring."""
    c.circle(cx, cy, radius + width / 2, colour, inner=radius - width / 2, start=start, end=end)
    t = math.radians(head_at)
    px, py = cx + radius * math.cos(t), cy - radius * math.sin(t)
    # Screen axes: y grows downwards, so a growing angle moves along (-sin, -cos).
    dx, dy = (math.sin(t), math.cos(t)) if clockwise else (-math.sin(t), -math.cos(t))
    nx, ny = math.cos(t), -math.sin(t)
    head = width * 1.4
    c.polygon([(px + dx * head * 1.2, py + dy * head * 1.2),
               (px + nx * head, py + ny * head), (px - nx * head, py - ny * head)], colour)


def mirrored(c):
    out = Canvas(c.size)
    out.px = [list(reversed(row)) for row in c.px]
    return out


def sensor(c):
    c.rect(8, 21, 24, 30, DARK, radius=2)
    c.rect(11, 23, 21, 26, LIGHT_BLUE)


def icons():
    out = {}

    c = Canvas(); card(c, 3, 2, 20, 21); card(c, 11, 10, 28, 30)
    fan(c, 19.5, 27, 14, GREEN, 30); out["copy"] = c

    c = Canvas(); fan(c, 16, 30, 28, PALE_GREEN, 42)
    c.line(11.5, 21, 21, 4, 2.6, GRAY); c.line(20.5, 21, 11, 4, 2.6, GRAY)
    c.circle(10, 25, 4.5, DARK, inner=2.4); c.circle(22, 25, 4.5, DARK, inner=2.4)
    out["cut"] = c

    c = Canvas(); c.rect(5, 5, 27, 30, BROWN, radius=2); c.rect(8, 8, 24, 28, WHITE)
    c.rect(11, 2.5, 21, 8, DARK, radius=1.5); fan(c, 16, 27, 17, GREEN, 32)
    out["paste"] = c

    c = Canvas(); fan(c, 14, 29, 25, GREEN, 40); cross(c, RED); out["delete"] = c

    c = Canvas(); fan(c, 16, 21, 9, GREEN, 40)
    ring_arrow(c, 16, 16, 11, 3.2, 70, 10, BLUE, 70, clockwise=True)
    out["reset"] = c

    c = Canvas(); sensor(c); arrow(c, 16, 20, 16, 2, BLUE, width=4, head=7); out["upload"] = c
    c = Canvas(); sensor(c); arrow(c, 16, 2, 16, 20, ORANGE, width=4, head=7)
    out["download"] = c

    c = Canvas(); ring_arrow(c, 17, 19, 9, 3.6, 0, 165, BLUE, 170, clockwise=False)
    c.rect(24.2, 19, 27.8, 27, BLUE, radius=1); out["undo"] = c
    out["redo"] = mirrored(c)
    return out


def main():
    for name, canvas in icons().items():
        write_png(os.path.join(HERE, "area_" + name + ".png"), canvas)


if __name__ == "__main__":
    main()
