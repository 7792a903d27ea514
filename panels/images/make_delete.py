#!/usr/bin/env python3
"""Draws the "Clear count" button's picture: a red disc with a white cross, 48 x 48 pixels
(shown at 24 x 24, so it stays sharp on a doubled screen). Plain Python: each pixel's coverage
is sampled 4 x 4 times. Run from this folder: python3 make_delete.py"""
import struct
import zlib

SIZE = 48
SUB = 4
CENTRE = SIZE / 2
RADIUS = SIZE / 2 - 2
ARM = 0.28 * SIZE  # half length of each bar of the cross
HALF_WIDTH = 0.065 * SIZE


def in_disc(x, y):
    return (x - CENTRE) ** 2 + (y - CENTRE) ** 2 <= RADIUS**2


def in_cross(x, y):
    u, v = x - CENTRE, y - CENTRE
    # The two diagonals, in coordinates turned by 45 degrees.
    a, b = (u + v) / 2**0.5, (u - v) / 2**0.5
    return (abs(a) <= ARM and abs(b) <= HALF_WIDTH) or (abs(b) <= ARM and abs(a) <= HALF_WIDTH)


rows = []
for py in range(SIZE):
    row = bytearray([0])
    for px in range(SIZE):
        disc = cross = 0
        for sy in range(SUB):
            for sx in range(SUB):
                x, y = px + (sx + 0.5) / SUB, py + (sy + 0.5) / SUB
                if in_disc(x, y):
                    disc += 1
                    if in_cross(x, y):
                        cross += 1
        n = SUB * SUB
        alpha = disc / n
        white = cross / disc if disc else 0
        # Darker towards the bottom, for a little depth.
        red = (215 - 50 * py / SIZE) * (1 - white) + 255 * white
        green = blue = 40 * (1 - white) + 255 * white
        row += bytes([round(red), round(green), round(blue), round(255 * alpha)])
    rows.append(bytes(row))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
png += chunk(b"IEND", b"")
with open("delete.png", "wb") as out:
    out.write(png)
