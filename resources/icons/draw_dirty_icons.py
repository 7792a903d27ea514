#!/usr/bin/env python3
"""Draws the edited-state faces of the edition, settings and area input map icons: the clean
icon with an orange dot in its upper right corner, which tells at a glance that a section holds
changes not yet written to the sensor or saved.

    python3 resources/icons/draw_dirty_icons.py
"""
import os
import struct
import zlib

from draw_icons import ROOT, HERE, FINE

ORANGE = (245, 130, 20, 255)
OUTLINE = (255, 255, 255, 255)


def read_png(path):
    """Pixels of an 8-bit RGBA, non-interlaced PNG as rows of (r, g, b, a)."""
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 6, path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def over(bottom, top, coverage):
    """`top` with `coverage` (0..1) painted over `bottom`."""
    alpha = top[3] / 255 * coverage
    out_a = alpha + bottom[3] / 255 * (1 - alpha)
    if out_a == 0:
        return (0, 0, 0, 0)
    mix = [(top[k] * alpha + bottom[k] * bottom[3] / 255 * (1 - alpha)) / out_a for k in range(3)]
    return tuple(int(round(v)) for v in mix) + (int(round(out_a * 255)),)


def badge(rows):
    """A dot with a thin light ring in the upper right corner, a third of the icon wide."""
    size = len(rows)
    radius = size / 6
    cx, cy = size - radius - size / 32, radius + size / 32
    for py in range(size):
        for px in range(size):
            ring = dot = 0
            for sy in range(FINE):
                for sx in range(FINE):
                    x, y = px + (sx + 0.5) / FINE, py + (sy + 0.5) / FINE
                    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                    dot += d <= radius
                    ring += d <= radius + size / 32
            if ring:
                rows[py][px] = over(rows[py][px], OUTLINE, ring / FINE ** 2)
            if dot:
                rows[py][px] = over(rows[py][px], ORANGE, dot / FINE ** 2)
    return rows


def main():
    sources = {
        "edition": os.path.join(HERE, "edition.png"),
        "settings": os.path.join(HERE, "settings.png"),
        "area_input_map": os.path.join(ROOT, "panels", "images", "area_input_map.png"),
    }
    for name, source in sources.items():
        write_png(os.path.join(HERE, name + "_dirty.png"), badge(read_png(source)))


if __name__ == "__main__":
    main()
