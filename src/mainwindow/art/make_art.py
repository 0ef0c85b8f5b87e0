#!/usr/bin/env python3
"""Draws the main window's nine tool cursors and writes them as PNG files beside this script.

CURSOR1 select, CURSOR2 zoom, CURSOR3 fill, CURSOR4 pen, CURSOR5 move a selection, CURSOR6 pick
a pattern, CURSOR7 place, CURSOR8 rectangle, CURSOR9 ellipse: 32 x 32, black strokes with a
white halo on transparency, so that they show on any map. The hot spots are listed in
MainWindowArt.cpp. Run it again after changing a drawing; the PNG files are committed.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SIZE = 32
CLEAR, INK, FILL = 0, 1, 2


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(name, grid):
    colours = {CLEAR: (0, 0, 0, 0), INK: (0, 0, 0, 255), FILL: (255, 255, 255, 255)}
    raw = b"".join(b"\x00" + b"".join(bytes(colours[c]) for c in row) for row in grid)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(data)


class Canvas:
    def __init__(self):
        self.g = [[CLEAR] * SIZE for _ in range(SIZE)]

    def put(self, x, y, c=INK):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.g[y][x] = c

    def line(self, x0, y0, x1, y1, c=INK):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def rect(self, x0, y0, x1, y1, c=INK, dotted=False):
        for x in range(x0, x1 + 1):
            if not dotted or x % 2 == 0:
                self.put(x, y0, c)
                self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            if not dotted or y % 2 == 0:
                self.put(x0, y, c)
                self.put(x1, y, c)

    def ellipse(self, cx, cy, rx, ry, c=INK):
        steps = 240
        for i in range(steps):
            a = 2 * math.pi * i / steps
            self.put(int(round(cx + rx * math.cos(a))), int(round(cy + ry * math.sin(a))), c)

    def disc(self, cx, cy, r, c):
        for y in range(SIZE):
            for x in range(SIZE):
                if math.hypot(x - cx, y - cy) <= r:
                    self.put(x, y, c)

    def polygon(self, points, c):
        for y in range(SIZE):
            for x in range(SIZE):
                inside = False
                j = len(points) - 1
                for i in range(len(points)):
                    xi, yi = points[i]
                    xj, yj = points[j]
                    if (yi > y + 0.5) != (yj > y + 0.5) and x + 0.5 < (xj - xi) * (y + 0.5 - yi) / (yj - yi) + xi:
                        inside = not inside
                    j = i
                if inside:
                    self.put(x, y, c)
        for i in range(len(points)):
            x0, y0 = points[i]
            x1, y1 = points[(i + 1) % len(points)]
            self.line(int(x0), int(y0), int(x1), int(y1))

    def halo(self):
        """Every clear pixel next to ink becomes white, so the strokes show on dark maps."""
        out = [row[:] for row in self.g]
        for y in range(SIZE):
            for x in range(SIZE):
                if self.g[y][x] != CLEAR:
                    continue
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        nx, ny = x + dx, y + dy
                        if 0 <= nx < SIZE and 0 <= ny < SIZE and self.g[ny][nx] == INK:
                            out[y][x] = FILL
        self.g = out
        return self.g


def crosshair(c, x, y, arm=7):
    c.line(x - arm, y, x - 2, y)
    c.line(x + 2, y, x + arm, y)
    c.line(x, y - arm, x, y - 2)
    c.line(x, y + 2, x, y + arm)


def cursor1():  # select: crosshair and a dotted square
    c = Canvas()
    crosshair(c, 8, 8)
    c.rect(14, 14, 27, 27, dotted=True)
    return c.halo()


def cursor2():  # zoom: a magnifying glass
    c = Canvas()
    c.disc(11, 11, 7, FILL)
    c.ellipse(11, 11, 8, 8)
    c.ellipse(11, 11, 7, 7)
    for t in range(3):
        c.line(17 + t, 18, 26 + t, 27)
        c.line(18, 17 + t, 27, 26 + t)
    c.line(8, 11, 14, 11)
    c.line(11, 8, 11, 14)
    return c.halo()


def cursor3():  # fill: a tipped bucket pouring a drop
    c = Canvas()
    c.polygon([(10, 6), (22, 12), (17, 24), (5, 18)], FILL)
    c.line(10, 6, 6, 3)
    c.line(6, 3, 4, 8)
    c.disc(4, 25, 2.5, INK)
    c.line(4, 19, 4, 23)
    return c.halo()


def cursor4():  # pen: a pencil from the bottom-left tip
    c = Canvas()
    c.polygon([(1, 30), (4, 22), (24, 2), (29, 7), (9, 27)], FILL)
    c.line(4, 22, 9, 27)
    c.line(21, 5, 26, 10)
    c.line(1, 30, 3, 28)
    return c.halo()


def cursor5():  # move: four arrows
    c = Canvas()
    m = 15
    c.line(m, 3, m, 27)
    c.line(3, m, 27, m)
    for d in range(1, 5):
        c.line(m - d, 3 + d, m + d, 3 + d)
        c.line(m - d, 27 - d, m + d, 27 - d)
        c.line(3 + d, m - d, 3 + d, m + d)
        c.line(27 - d, m - d, 27 - d, m + d)
    return c.halo()


def cursor6():  # pick: a dropper from the bottom-left tip
    c = Canvas()
    c.polygon([(2, 29), (3, 25), (17, 11), (20, 14), (6, 28)], FILL)
    c.disc(23, 8, 4.5, INK)
    c.line(15, 9, 22, 16)
    return c.halo()


def cursor7():  # place: an arrow with a small tile
    c = Canvas()
    c.polygon([(0, 0), (0, 17), (4, 13), (8, 21), (10, 20), (6, 12), (12, 12)], FILL)
    c.rect(16, 16, 27, 27)
    c.rect(19, 19, 24, 24)
    return c.halo()


def cursor8():  # rectangle: crosshair and a rectangle
    c = Canvas()
    crosshair(c, 8, 8)
    c.rect(13, 15, 29, 27)
    c.rect(14, 16, 28, 26)
    return c.halo()


def cursor9():  # ellipse: crosshair and an ellipse
    c = Canvas()
    crosshair(c, 8, 8)
    c.ellipse(21, 21, 8, 6)
    c.ellipse(21, 21, 7, 5)
    return c.halo()


if __name__ == "__main__":
    for number, draw in enumerate([cursor1, cursor2, cursor3, cursor4, cursor5, cursor6, cursor7, cursor8, cursor9], 1):
        write_png("CURSOR%d" % number, draw())
