#!/usr/bin/env python3
"""Draws the shell's own artwork and writes it as PNG files beside this script.

Splash: the 512 x 256 start-up picture (8-bit palette), also shown by the about box.
Image1: 128 x 144, 8-bit palette: 72 tool and menu images of 16 x 16, eight a row, each row's
        bottom-left pixel is its mask colour (magenta).
Image2: 128 x 144, 4-bit palette: the same images greyed, for disabled items.
Icon:   32 x 32 program icon.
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


def pack_row(row, bit_depth):
    if bit_depth == 8:
        return bytes(row)
    out = bytearray()
    for i in range(0, len(row), 2):
        hi = row[i] & 0x0F
        lo = row[i + 1] & 0x0F if i + 1 < len(row) else 0
        out.append((hi << 4) | lo)
    return bytes(out)


def write_png(name, width, height, rows, palette, bit_depth=8):
    raw = b"".join(b"\x00" + pack_row(row, bit_depth) for row in rows)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, 3, 0, 0, 0))
    data += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    data += chunk(b"IDAT", zlib.compress(raw, 9))
    data += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(data)


# Palette of the tool images: 0 mask (magenta), then a small set of inks.
INKS = [(255, 0, 255), (0, 0, 0), (255, 255, 255), (128, 128, 128), (192, 192, 192), (200, 40, 40),
        (40, 160, 40), (40, 80, 200), (230, 200, 40), (140, 90, 40), (60, 180, 200), (160, 60, 180)]
MASK, BLACK, WHITE, GREY, SILVER = 0, 1, 2, 3, 4
COLOURS = [5, 6, 7, 8, 9, 10, 11]


def glyph(index):
    """The 16 x 16 picture of one tool image as a list of rows of ink numbers."""
    g = [[MASK] * 16 for _ in range(16)]
    colour = COLOURS[index % len(COLOURS)]

    def put(x, y, c):
        if 0 <= x < 16 and 0 <= y < 16:
            g[y][x] = c

    def rect(x0, y0, x1, y1, fill, edge=BLACK):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                put(x, y, edge if x in (x0, x1) or y in (y0, y1) else fill)

    if index == 22:  # play: a right-pointing triangle
        for y in range(3, 13):
            half = min(y - 3, 12 - y)
            for x in range(4, 5 + half * 2):
                put(x, y, 6 if x > 4 and 3 < y < 12 and x < 4 + half * 2 else BLACK)
        return g
    if index == 23:  # stop: a square
        rect(4, 4, 11, 11, 5)
        return g
    shape = (index // len(COLOURS)) % 6
    if shape == 0:  # sheet of paper
        rect(3, 1, 12, 14, WHITE)
        for y in (4, 7, 10):
            for x in range(5, 11):
                put(x, y, colour)
    elif shape == 1:  # folder
        rect(1, 4, 14, 13, colour)
        rect(1, 2, 6, 4, colour)
    elif shape == 2:  # disc
        for y in range(16):
            for x in range(16):
                d = math.hypot(x - 7.5, y - 7.5)
                if d < 6.5:
                    put(x, y, BLACK if d > 5.5 else (WHITE if d < 1.5 else colour))
    elif shape == 3:  # diamond
        for y in range(16):
            for x in range(16):
                d = abs(x - 7.5) + abs(y - 7.5)
                if d < 7.5:
                    put(x, y, BLACK if d > 6.5 else colour)
    elif shape == 4:  # window
        rect(1, 2, 14, 13, SILVER)
        for x in range(2, 14):
            put(x, 3, colour)
            put(x, 4, colour)
    else:  # arrow
        for y in range(5, 11):
            for x in range(2, 10):
                put(x, y, colour)
        for y in range(2, 14):
            for x in range(10, 10 + 6 - int(abs(y - 7.5))):
                put(x, y, colour)
    # A small mark of the index so that no two images look alike: dots in the corner.
    for bit in range(6):
        if (index >> bit) & 1:
            put(bit * 2 + 2, 15, GREY)
    return g


def tool_images():
    rows8 = [[MASK] * 128 for _ in range(144)]
    for index in range(72):
        gx, gy = (index % 8) * 16, (index // 8) * 16
        g = glyph(index)
        for y in range(16):
            for x in range(16):
                rows8[gy + y][gx + x] = g[y][x]
    # Every row of images keeps magenta at its bottom-left pixel: the mask colour.
    for r in range(9):
        rows8[r * 16 + 15][0] = MASK
    palette8 = INKS + [(0, 0, 0)] * (256 - len(INKS))
    write_png("Image1", 128, 144, rows8, palette8)

    # Greyed: the mask stays, every ink becomes one of two greys, with a white emboss.
    grey = [[MASK] * 128 for _ in range(144)]
    for y in range(144):
        for x in range(128):
            c = rows8[y][x]
            if c != MASK:
                grey[y][x] = 1
                if x + 1 < 128 and (y + 1) % 16 != 0 and grey[y + 1][x + 1] == MASK:
                    grey[y + 1][x + 1] = 2
    palette4 = [(255, 0, 255), (128, 128, 128), (255, 255, 255)] + [(0, 0, 0)] * 13
    write_png("Image2", 128, 144, grey, palette4, bit_depth=4)


def splash():
    w, h = 512, 256
    palette = []
    for i in range(128):  # night sky to dusk
        t = i / 127.0
        palette.append((int(20 + 180 * t), int(20 + 80 * t), int(60 + 60 * (1 - t))))
    for i in range(64):  # hills
        t = i / 63.0
        palette.append((int(20 + 40 * t), int(60 + 80 * t), int(30 + 30 * t)))
    palette.append((255, 240, 200))  # 192: title ink
    palette.append((250, 250, 220))  # 193: stars
    palette += [(0, 0, 0)] * (256 - len(palette))
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            hill = 180 + 30 * math.sin(x / 53.0) + 15 * math.sin(x / 17.0 + 1.3)
            if y > hill:
                row.append(128 + min(63, int((y - hill) / 2)))
            elif (x * 7919 + y * 104729) % 997 == 0 and y < 150:
                row.append(193)
            else:
                row.append(min(127, int(y / 200.0 * 127)))
        rows.append(row)
    # Title: blocky letters of "ARDENTALE".
    font = {
        "A": [".##.", "#..#", "####", "#..#", "#..#"], "R": ["###.", "#..#", "###.", "#.#.", "#..#"],
        "D": ["###.", "#..#", "#..#", "#..#", "###."], "E": ["####", "#...", "###.", "#...", "####"],
        "N": ["#..#", "##.#", "#.##", "#..#", "#..#"], "T": ["####", ".##.", ".##.", ".##.", ".##."],
        "L": ["#...", "#...", "#...", "#...", "####"],
    }
    scale, x0, y0 = 8, 56, 50
    for n, letter in enumerate("ARDENTALE"):
        for gy, line in enumerate(font[letter]):
            for gx, c in enumerate(line):
                if c == "#":
                    for yy in range(scale):
                        for xx in range(scale):
                            rows[y0 + gy * scale + yy][x0 + n * 5 * scale + gx * scale + xx] = 192
    write_png("Splash", w, h, rows, palette)


def icon():
    palette = [(0, 0, 0), (40, 80, 200), (230, 200, 40), (255, 255, 255)] + [(0, 0, 0)] * 252
    rows = []
    for y in range(32):
        row = []
        for x in range(32):
            d = math.hypot(x - 15.5, y - 15.5)
            row.append(3 if d > 15 else (2 if abs(x - 15.5) + abs(y - 15.5) < 9 else 1))
        rows.append(row)
    write_png("Icon", 32, 32, rows, palette)


if __name__ == "__main__":
    tool_images()
    splash()
    icon()
