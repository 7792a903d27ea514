#!/usr/bin/env python3
"""Draws the main window's icons and status-bar animations (PNG and GIF) without any imaging
library: shapes are filled on a 4x finer grid and averaged down, so edges come out smooth.

    python3 resources/icons/draw_icons.py       (writes beside the collections that use them)
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SIZE = 32
FINE = 4


class Canvas:
    def __init__(self, size=SIZE):
        self.size = size
        self.px = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def fill(self, inside, colour):
        """Paints `colour` with the coverage of `inside(x, y)` (in icon units) per pixel."""
        r, g, b, a = colour
        for py in range(self.size):
            for px in range(self.size):
                hits = 0
                for sy in range(FINE):
                    for sx in range(FINE):
                        if inside(px + (sx + 0.5) / FINE, py + (sy + 0.5) / FINE):
                            hits += 1
                if not hits:
                    continue
                alpha = a / 255.0 * hits / (FINE * FINE)
                dr, dg, db, da = self.px[py][px]
                da_f = da / 255.0
                out_a = alpha + da_f * (1 - alpha)
                if out_a <= 0:
                    continue
                mix = lambda s, d: (s * alpha + d * da_f * (1 - alpha)) / out_a
                self.px[py][px] = (round(mix(r, dr)), round(mix(g, dg)), round(mix(b, db)),
                                   round(out_a * 255))

    # Shapes, in icon units (0..32).
    def rect(self, x0, y0, x1, y1, colour, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            if radius:
                cx = min(max(x, x0 + radius), x1 - radius)
                cy = min(max(y, y0 + radius), y1 - radius)
                return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
            return True
        self.fill(inside, colour)

    def circle(self, cx, cy, r, colour, inner=0, start=None, end=None):
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            if not (inner ** 2 <= d <= r ** 2):
                return False
            if start is None:
                return True
            angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
            if start <= end:
                return start <= angle <= end
            return angle >= start or angle <= end
        self.fill(inside, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            hit = False
            n = len(points)
            for i in range(n):
                ax, ay = points[i]
                bx, by = points[(i + 1) % n]
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    hit = not hit
            return hit
        self.fill(inside, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy) or 1
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny),
                      (x0 - nx, y0 - ny)], colour)

    def rgba_rows(self):
        return self.px


def write_png(path, canvas):
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in canvas.rgba_rows())
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    png = (b"\x89PNG\r\n\x1a\n" +
           chunk(b"IHDR", struct.pack(">IIBBBBB", canvas.size, canvas.size, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    size, nxt = min_size + 1, end + 1
    out, bits, nbits = bytearray(), 0, 0
    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8
    emit(clear)
    w = b""
    for i in indices:
        wc = w + bytes([i])
        if wc in table:
            w = wc
            continue
        emit(table[w])
        if nxt < 4096:
            table[wc] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([j]): j for j in range(clear)}
            size, nxt = min_size + 1, end + 1
        w = bytes([i])
    if w:
        emit(table[w])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def write_gif(path, frames, delay_cs):
    """Frames share one palette; fully transparent pixels use index 0."""
    palette = [(0, 0, 0)]
    index = {}
    frame_indices = []
    for canvas in frames:
        idx = []
        for row in canvas.rgba_rows():
            for r, g, b, a in row:
                if a < 128:
                    idx.append(0)
                    continue
                key = (r // 8 * 8, g // 8 * 8, b // 8 * 8)
                if key not in index:
                    index[key] = len(palette)
                    palette.append(key)
                idx.append(index[key])
        frame_indices.append(idx)
    assert len(palette) <= 256
    bits = max(1, (len(palette) - 1).bit_length())
    palette += [(0, 0, 0)] * ((1 << bits) - len(palette))
    size = frames[0].size
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", size, size, 0x80 | (bits - 1), 0, 0))
    data += bytes(c for p in palette for c in p)
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    for idx in frame_indices:
        data += b"\x21\xf9\x04\x09" + struct.pack("<H", delay_cs) + b"\x00\x00"
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, size, size, 0)
        min_size = max(2, bits)
        packed = lzw(idx, min_size)
        data += bytes([min_size])
        for i in range(0, len(packed), 255):
            block = packed[i:i + 255]
            data += bytes([len(block)]) + block
        data += b"\x00"
    data += b"\x3b"
    with open(path, "wb") as f:
        f.write(data)


WHITE = (255, 255, 255, 255)
BLUE = (33, 102, 172, 255)
LIGHT_BLUE = (90, 160, 220, 255)
GREEN = (46, 139, 87, 255)
RED = (200, 40, 40, 255)
ORANGE = (230, 140, 20, 255)
GRAY = (120, 120, 120, 255)
LIGHT_GRAY = (200, 200, 200, 255)
DARK = (50, 55, 65, 255)
GOLD = (200, 160, 40, 255)


def page(c, x0=7, y0=3, x1=25, y1=29):
    c.polygon([(x0, y0), (x1 - 6, y0), (x1, y0 + 6), (x1, y1), (x0, y1)], WHITE)
    c.polygon([(x0, y0), (x1 - 6, y0), (x1, y0 + 6), (x1, y1), (x0, y1)], (0, 0, 0, 0))
    for (ax, ay), (bx, by) in [((x0, y0), (x1 - 6, y0)), ((x1 - 6, y0), (x1, y0 + 6)),
                               ((x1, y0 + 6), (x1, y1)), ((x1, y1), (x0, y1)),
                               ((x0, y1), (x0, y0))]:
        c.line(ax, ay, bx, by, 1.5, DARK)
    c.polygon([(x1 - 6, y0), (x1 - 6, y0 + 6), (x1, y0 + 6)], LIGHT_GRAY)


def exclamation(c, cx, top, bottom, colour):
    c.rect(cx - 1.6, top, cx + 1.6, bottom - 5, colour, radius=1.2)
    c.circle(cx, bottom - 1.8, 1.8, colour)


def arrow(c, x0, y0, x1, y1, colour, width=4, head=6):
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    bx, by = x1 - ux * head, y1 - uy * head
    c.line(x0, y0, bx, by, width, colour)
    c.polygon([(x1, y1), (bx - uy * head, by + ux * head), (bx + uy * head, by - ux * head)],
              colour)


def sd_card(c, colour):
    c.polygon([(8, 3), (21, 3), (25, 7), (25, 29), (8, 29)], colour)
    for x in (11, 14, 17, 20):
        c.rect(x, 5, x + 1.8, 10, (255, 230, 120, 255))


def padlock(c, body, open_shackle=False):
    shift = 6 if open_shackle else 0
    c.circle(16 + shift, 13, 8, DARK, inner=5.5, start=0, end=180)
    c.rect(8 + shift, 13, 10.5 + shift, 16, DARK)
    if not open_shackle:
        c.rect(21.5, 13, 24, 16, DARK)
    else:
        c.rect(27.5, 13, 30, 15, DARK)
    c.rect(6, 15, 26, 30, body, radius=2.5)
    c.circle(16, 21, 2.2, DARK)
    c.rect(15, 22, 17, 26, DARK)


def usb_plug(c, colour):
    c.rect(11, 4, 21, 12, LIGHT_GRAY)
    c.rect(13, 6, 15, 8, DARK)
    c.rect(17, 6, 19, 8, DARK)
    c.rect(8, 12, 24, 24, colour, radius=2)
    c.rect(14, 24, 18, 30, DARK)


def ether_plug(c, colour):
    c.polygon([(6, 6), (26, 6), (26, 20), (21, 20), (21, 24), (11, 24), (11, 20), (6, 20)],
              colour)
    for x in (9, 12, 15, 18, 21):
        c.rect(x, 8, x + 1.6, 12, (255, 230, 120, 255))
    c.rect(14, 24, 18, 30, DARK)


def cross(c, colour):
    c.line(19, 19, 29, 29, 3.5, colour)
    c.line(29, 19, 19, 29, 3.5, colour)


def icons():
    out = {}

    c = Canvas(); c.circle(16, 16, 14, BLUE); c.circle(16, 9, 2.3, WHITE)
    c.rect(13.8, 13, 18.2, 25, WHITE, radius=1); out["information"] = c

    c = Canvas(); c.rect(4, 4, 28, 28, BLUE, radius=2); c.rect(9, 4, 23, 13, WHITE)
    c.rect(18, 6, 21, 11, BLUE); c.rect(8, 17, 24, 28, LIGHT_GRAY); out["save"] = c

    c = Canvas(); c.rect(4, 4, 24, 24, BLUE, radius=2); c.rect(8, 4, 20, 11, WHITE)
    c.rect(15, 5.5, 18, 9.5, BLUE); c.rect(7, 15, 21, 24, LIGHT_GRAY)
    c.line(17, 29, 29, 17, 4, ORANGE); c.polygon([(15, 31), (16, 27), (19, 30)], DARK)
    out["saveAs"] = c

    c = Canvas(); c.rect(9, 3, 23, 13, WHITE); c.rect(9, 3, 23, 4, GRAY)
    c.rect(3, 12, 29, 24, GRAY, radius=2); c.rect(9, 20, 23, 29, WHITE)
    c.rect(11, 23, 21, 24, GRAY); c.rect(11, 26, 21, 27, GRAY); c.circle(25, 15.5, 1.3, GREEN)
    out["print"] = c

    c = Canvas(); c.rect(6, 4, 26, 28, BLUE, radius=2); c.rect(9, 6, 24, 26, WHITE)
    c.rect(6, 4, 9, 28, DARK)
    for y in (10, 14, 18, 22):
        c.rect(12, y, 22, y + 1.5, GRAY)
    out["help"] = c

    def monitor(symbol):
        c = Canvas(); c.rect(2, 4, 30, 24, DARK, radius=2); c.rect(4, 6, 28, 22, LIGHT_BLUE)
        c.rect(13, 24, 19, 27, DARK); c.rect(9, 27, 23, 29, DARK)
        if symbol == "play":
            c.polygon([(12, 8.5), (12, 19.5), (21, 14)], GREEN)
        else:
            c.rect(11, 9, 21, 19, RED, radius=1)
        return c
    out["monitor_play"] = monitor("play")
    out["monitor_stop"] = monitor("stop")

    c = Canvas(); c.circle(16, 16, 12, RED); c.circle(16, 16, 13.5, DARK, inner=12)
    out["record"] = c

    def document(symbol):
        c = Canvas(); page(c, 4, 2, 22, 28)
        for y in (10, 14, 18):
            c.rect(7, y, 17, y + 1.4, GRAY)
        if symbol == "play":
            c.circle(23, 23, 8, GREEN); c.polygon([(20.5, 18.5), (20.5, 27.5), (28, 23)], WHITE)
        else:
            c.circle(23, 23, 8, RED); c.rect(19.5, 19.5, 26.5, 26.5, WHITE)
        return c
    out["file_play"] = document("play")
    out["file_stop"] = document("stop")

    # ":/icons/upload.png" and ":/icons/download.png" come with the panels' collection.

    c = Canvas(); c.circle(16, 16, 14, DARK); c.circle(16, 16, 12, WHITE)
    for k in range(12):
        a = math.radians(k * 30)
        c.line(16 + 10 * math.cos(a), 16 + 10 * math.sin(a), 16 + 11.5 * math.cos(a),
               16 + 11.5 * math.sin(a), 1.2, DARK)
    c.line(16, 16, 16, 7, 2, DARK); c.line(16, 16, 22, 19, 2, DARK); c.circle(16, 16, 1.6, RED)
    out["sync"] = c

    c = Canvas(); c.rect(2, 8, 30, 24, DARK, radius=3)
    for x, col in ((8, GREEN), (16, ORANGE), (24, RED)):
        c.circle(x, 16, 4, col)
    out["simulation"] = c

    c = Canvas(); c.circle(16, 17, 11, GREEN, inner=7, start=120, end=60)
    c.polygon([(16, 1), (16, 13), (24, 7)], GREEN)
    c.polygon([(16, 3), (16, 11), (22, 7)], GREEN)
    out["reload"] = c

    c = Canvas(); page(c, 10, 2, 28, 30); arrow(c, 2, 16, 18, 16, BLUE, width=4, head=6)
    out["import"] = c
    c = Canvas(); page(c, 4, 2, 22, 30); arrow(c, 13, 16, 30, 16, GREEN, width=4, head=6)
    out["export"] = c

    c = Canvas(); sd_card(c, BLUE); out["sd"] = c
    c = Canvas(); sd_card(c, BLUE); c.circle(23, 23, 7, GREEN)
    c.line(19.5, 23, 22, 26, 2.2, WHITE); c.line(22, 26, 27, 20, 2.2, WHITE); out["sd_ok"] = c
    c = Canvas(); sd_card(c, GRAY); c.circle(23, 23, 7, DARK); c.rect(19, 22, 27, 24.4, WHITE)
    out["sd_nok"] = c
    c = Canvas(); sd_card(c, GRAY); c.circle(23, 23, 7, RED); exclamation(c, 23, 17.5, 29, WHITE)
    out["sd_err"] = c

    c = Canvas(); page(c, 5, 2, 27, 30)
    for y in (11, 15, 19):
        c.rect(8, y, 23, y + 1.4, GRAY)
    c.rect(8, 23, 24, 28, RED); out["report"] = c

    c = Canvas(); usb_plug(c, GREEN); out["usbconnected"] = c
    c = Canvas(); usb_plug(c, GRAY); cross(c, RED); out["usbdisconnected"] = c
    c = Canvas(); ether_plug(c, GREEN); out["etherconnected"] = c
    c = Canvas(); ether_plug(c, GRAY); cross(c, RED); out["etherdisconnected"] = c

    c = Canvas(); c.circle(16, 16, 14, RED); exclamation(c, 16, 6, 26, WHITE); out["error"] = c
    c = Canvas(); padlock(c, GOLD); out["lock"] = c
    c = Canvas(); padlock(c, GREEN, open_shackle=True); out["unlock"] = c
    c = Canvas(); padlock(c, LIGHT_GRAY); out["nolock"] = c
    return out


def panel_icons():
    out = {}
    c = Canvas()  # two units whose inputs and outputs are tied together
    c.rect(2, 6, 13, 26, BLUE, radius=2); c.rect(19, 6, 30, 26, LIGHT_BLUE, radius=2)
    for y in (11, 16, 21):
        c.line(13, y, 19, y, 1.8, DARK); c.circle(7.5, y, 1.8, GREEN); c.circle(24.5, y, 1.8, ORANGE)
    out[("panels", "slaveIO")] = c
    c = Canvas()  # a master handing its settings to a slave
    c.rect(2, 3, 16, 15, BLUE, radius=2); c.rect(16, 17, 30, 29, LIGHT_BLUE, radius=2)
    arrow(c, 9, 15, 9, 23, DARK, width=2.5, head=4); c.line(9, 23, 16, 23, 2.5, DARK)
    c.circle(9, 9, 3, WHITE); c.circle(23, 23, 3, WHITE)
    out[("framework", "master_slave")] = c
    c = Canvas()  # inputs (left) selecting one of the areas (grid)
    for y in (6, 14, 22):
        c.circle(5, y + 2, 3, GREEN)
    arrow(c, 9, 16, 16, 16, DARK, width=2.5, head=4)
    for row in range(3):
        for col in range(3):
            colour = ORANGE if (row, col) == (1, 1) else BLUE
            c.rect(17 + col * 5, 8 + row * 6, 21 + col * 5, 12.5 + row * 6, colour)
    out[("panels", "area_input_map")] = c
    c = Canvas()  # a bookmark ribbon: a record the user marked in a log
    c.polygon([(8, 2), (24, 2), (24, 30), (16, 22), (8, 30)], ORANGE)
    c.polygon([(11, 5), (21, 5), (21, 9), (11, 9)], GOLD)
    out[("logs", "mark")] = c
    return out


def animations():
    spinner = []
    for frame in range(8):
        c = Canvas()
        for k in range(8):
            a = math.radians(k * 45 - 90)
            level = (k - frame) % 8
            shade = 60 + level * 24
            c.circle(16 + 10 * math.cos(a), 16 + 10 * math.sin(a), 3.2,
                     (shade // 3, shade // 2 + 40, min(255, shade + 40), 255))
        spinner.append(c)
    recording = []
    for radius, colour in ((11, RED), (9, (150, 30, 30, 255))):
        c = Canvas()
        c.circle(16, 16, radius, colour)
        recording.append(c)
    return {"loading_small": (spinner, 10), "recording": (recording, 50)}


def main():
    for name, canvas in icons().items():
        write_png(os.path.join(HERE, name + ".png"), canvas)
    for (module, name), canvas in panel_icons().items():
        write_png(os.path.join(ROOT, module, "images", name + ".png"), canvas)
    animated = os.path.join(os.path.dirname(HERE), "animated")
    os.makedirs(animated, exist_ok=True)
    for name, (frames, delay) in animations().items():
        write_gif(os.path.join(animated, name + ".gif"), frames, delay)


if __name__ == "__main__":
    main()
