#!/usr/bin/env python3
"""Draws the controls' own artwork and writes it as PNG files beside this script.

MARK0..MARK4: the rank letters A..E, MARK5: a check mark (8 x 8, black on transparent).
COLORBAR1..COLORBAR8: 45 x 16 palette pictures of colour ramps, used to preview a tone.
WHEEL_*: 32 x 32 auto-scroll cursors (hot spot at the centre) with arrows for the directions.
Run it again after changing a drawing; the PNG files are committed.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(name, width, height, rows, color_type, palette=None, bit_depth=8):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, 0))
    if palette is not None:
        data += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(data)


# 5 x 7 letters, one string per row, '#' is ink.
LETTERS = {
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
}
CHECK = ["........", ".......#", "......##", "#....##.", "##..##..", ".####...", "..##....", "........"]


def rgba_rows(width, height, ink):
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            c = ink(x, y)
            row += list(c) if c else [0, 0, 0, 0]
        rows.append(row)
    return rows


def marks():
    for i, letter in enumerate("ABCDE"):
        glyph = LETTERS[letter]
        # The letter sits one pixel in from the left and top of the 8 x 8 cell.
        ink = lambda x, y, g=glyph: (0, 0, 0, 255) if 1 <= x <= 5 and 0 <= y <= 6 and g[y][x - 1] == "#" else None
        write_png("MARK%d" % i, 8, 8, rgba_rows(8, 8, ink), 6)
    ink = lambda x, y: (0, 0, 0, 255) if CHECK[y][x] == "#" else None
    write_png("MARK5", 8, 8, rgba_rows(8, 8, ink), 6)


# Colour ramps: dark to full colour to light, so a tone shows on every part of the range.
RAMPS = [(248, 0, 0), (0, 252, 0), (0, 0, 248), (248, 252, 0), (0, 252, 248), (248, 0, 248),
         (248, 252, 248), (248, 128, 64)]


def colorbars():
    for n, (r, g, b) in enumerate(RAMPS, start=1):
        palette = []
        for i in range(45):
            t = i / 44.0
            if t < 0.6:
                k = t / 0.6
                c = (r * k, g * k, b * k)
            else:
                k = (t - 0.6) / 0.4 * 0.5
                c = (r + (248 - r) * k, g + (252 - g) * k, b + (248 - b) * k)
            # Keep the colours exact in 5-6-5 form so a neutral tone shows them unchanged.
            palette.append((int(c[0]) & 0xF8, int(c[1]) & 0xFC, int(c[2]) & 0xF8))
        palette += [(0, 0, 0)] * (256 - len(palette))
        rows = [[x for x in range(45)] for _ in range(16)]
        write_png("COLORBAR%d" % n, 45, 16, rows, 3, palette)


DIRECTIONS = {"N": (0, -1), "S": (0, 1), "W": (-1, 0), "E": (1, 0),
              "NW": (-1, -1), "NE": (1, -1), "SW": (-1, 1), "SE": (1, 1)}
WHEELS = {"WHEEL_NSWE": ["N", "S", "W", "E"], "WHEEL_NS": ["N", "S"], "WHEEL_WE": ["W", "E"],
          "WHEEL_N": ["N"], "WHEEL_S": ["S"], "WHEEL_W": ["W"], "WHEEL_E": ["E"],
          "WHEEL_NW": ["NW"], "WHEEL_NE": ["NE"], "WHEEL_SW": ["SW"], "WHEEL_SE": ["SE"]}


def in_triangle(px, py, a, b, c):
    def side(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    p = (px, py)
    d1, d2, d3 = side(p, a, b), side(p, b, c), side(p, c, a)
    neg = d1 < 0 or d2 < 0 or d3 < 0
    pos = d1 > 0 or d2 > 0 or d3 > 0
    return not (neg and pos)


def arrow_triangle(direction):
    dx, dy = DIRECTIONS[direction]
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    tip = (15.5 + ux * 14, 15.5 + uy * 14)
    base = (15.5 + ux * 7, 15.5 + uy * 7)
    half = 5.0
    return tip, (base[0] - uy * half, base[1] + ux * half), (base[0] + uy * half, base[1] - ux * half)


def wheels():
    for name, dirs in WHEELS.items():
        tris = [arrow_triangle(d) for d in dirs]

        def inside(x, y):
            cx, cy = x + 0.5, y + 0.5
            if math.hypot(cx - 16, cy - 16) <= 3.5:
                return True
            return any(in_triangle(cx, cy, *t) for t in tris)

        def ink(x, y):
            if inside(x, y):
                return (0, 0, 0, 255)
            # A white outline keeps the cursor visible on dark pictures.
            if any(inside(x + ox, y + oy) for ox in (-1, 0, 1) for oy in (-1, 0, 1)):
                return (255, 255, 255, 255)
            return None

        write_png(name, 32, 32, rgba_rows(32, 32, ink), 6)


if __name__ == "__main__":
    marks()
    colorbars()
    wheels()
