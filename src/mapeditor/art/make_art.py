#!/usr/bin/env python3
"""Draws the map editor's own artwork and writes it as PNG files beside this script.

STARTPOS1..STARTPOS4: the start-position marks for cells of 32, 16, 8 and 4 pixels, five
frames side by side (party, small ship, large ship, airship, generic event mark), 8-bit palette
pictures whose index 0 is the transparent colour.
Run it again after changing a drawing; the PNG files are committed.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

PALETTE = [
    (255, 0, 255),  # 0 transparent
    (0, 0, 0),  # 1 outline
    (255, 255, 255),  # 2 white
    (224, 32, 32),  # 3 red
    (144, 88, 40),  # 4 brown
    (64, 128, 255),  # 5 blue
    (255, 224, 64),  # 6 yellow
    (160, 160, 160),  # 7 grey
] + [(0, 0, 0)] * 248


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png(name, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    data += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(data)


def ellipse(u, v, cx, cy, rx, ry):
    return ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1.0


# Each frame maps a point of the unit square to a colour index (0 for nothing).
def party(u, v):
    if ellipse(u, v, 0.5, 0.28, 0.16, 0.16):
        return 6
    if 0.28 <= u <= 0.72 and 0.45 <= v <= 0.9 and abs(u - 0.5) <= 0.12 + (v - 0.45) * 0.3:
        return 3
    return 0


def small_ship(u, v):
    if 0.62 <= v <= 0.85 and abs(u - 0.5) <= 0.38 - (v - 0.62) * 0.8:
        return 4
    if 0.48 <= u <= 0.52 and 0.2 <= v < 0.62:
        return 4
    if 0.53 <= u <= 0.75 and 0.25 <= v <= 0.55 and (u - 0.53) <= (v - 0.25) * 0.75:
        return 2
    return 0


def large_ship(u, v):
    if 0.6 <= v <= 0.88 and abs(u - 0.5) <= 0.46 - (v - 0.6) * 0.8:
        return 4
    for mast in (0.33, 0.66):
        if abs(u - mast) <= 0.025 and 0.12 <= v < 0.6:
            return 4
        if abs(u - mast) <= 0.14 and 0.2 <= v <= 0.5 and abs(u - mast) > 0.03:
            return 2
    return 0


def airship(u, v):
    if ellipse(u, v, 0.5, 0.38, 0.44, 0.24):
        return 7 if v > 0.45 else 6
    if 0.38 <= u <= 0.62 and 0.66 <= v <= 0.84:
        return 4
    return 0


def event_mark(u, v):
    d = abs(u - 0.5) + abs(v - 0.5)
    if d <= 0.22:
        return 5
    if d <= 0.4:
        return 2
    return 0


FRAMES = [party, small_ship, large_ship, airship, event_mark]


def frame_pixels(shape, size):
    grid = [[shape((x + 0.5) / size, (y + 0.5) / size) for x in range(size)] for y in range(size)]
    if size >= 16:
        outlined = [row[:] for row in grid]
        for y in range(size):
            for x in range(size):
                if grid[y][x]:
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < size and 0 <= ny < size and grid[ny][nx]:
                        outlined[y][x] = 1
                        break
        grid = outlined
    return grid


def start_pos():
    for number, size in enumerate((32, 16, 8, 4), start=1):
        frames = [frame_pixels(shape, size) for shape in FRAMES]
        rows = [sum((f[y] for f in frames), []) for y in range(size)]
        write_png("STARTPOS%d" % number, size * len(FRAMES), size, rows)


if __name__ == "__main__":
    start_pos()
