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

    if index in COMMAND_GLYPHS:
        COMMAND_GLYPHS[index](put, rect, colour)
        return g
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


RED, GREEN, BLUE, YELLOW, BROWN, CYAN, PURPLE = 5, 6, 7, 8, 9, 10, 11


def line(put, x0, y0, x1, y1, c):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)


def disc(put, cx, cy, r, c, edge=None):
    for y in range(16):
        for x in range(16):
            d = math.hypot(x - cx, y - cy)
            if d <= r:
                put(x, y, edge if edge is not None and d > r - 1 else c)


def sheet(put, rect, colour):  # new: a sheet with a folded corner
    rect(3, 1, 12, 14, WHITE)
    line(put, 9, 1, 12, 4, BLACK)
    for y in (6, 9, 12):
        line(put, 5, y, 10, y, SILVER)


def folder(put, rect, colour, fill=YELLOW):
    rect(1, 4, 14, 13, fill)
    rect(1, 2, 6, 4, fill)


def open_folder(put, rect, colour):
    folder(put, rect, colour)
    for x in range(3, 16):
        put(x, 7, BLACK)
    line(put, 3, 7, 1, 13, BLACK)
    line(put, 15, 7, 14, 13, BLACK)
    for y in range(8, 13):
        line(put, 3, y, 13, y, WHITE)


def close_folder(put, rect, colour):
    folder(put, rect, colour)
    line(put, 8, 7, 13, 12, RED)
    line(put, 13, 7, 8, 12, RED)
    line(put, 9, 7, 14, 12, RED)
    line(put, 14, 7, 9, 12, RED)


def floppy(put, rect, colour, body=BLUE):
    rect(1, 1, 14, 14, body)
    rect(4, 1, 11, 5, SILVER)
    rect(3, 8, 12, 14, WHITE)


def game_disk(put, rect, colour):
    floppy(put, rect, colour, PURPLE)
    disc(put, 7.5, 11, 1.6, PURPLE)


def exit_door(put, rect, colour):
    rect(2, 1, 9, 14, BROWN)
    put(8, 8, YELLOW)
    line(put, 10, 8, 15, 8, RED)
    line(put, 13, 6, 15, 8, RED)
    line(put, 13, 10, 15, 8, RED)


def arrow_back(put, rect, colour, c=BLUE):
    for a in range(0, 200, 8):
        t = math.radians(a - 10)
        put(round(8 + 5 * math.cos(t)), round(9 - 5 * math.sin(t)), c)
        put(round(8 + 4 * math.cos(t)), round(9 - 4 * math.sin(t)), c)
    line(put, 1, 9, 6, 9, c)
    line(put, 3, 7, 3, 12, c)
    line(put, 2, 8, 4, 11, c)


def layer(put, rect, colour, upper):
    # two stacked sheets, the edited one green
    back, front = (GREEN, WHITE) if upper else (WHITE, GREEN)
    rect(4, 1, 15, 8, back)
    rect(1, 6, 12, 14, front)
    if upper:  # the upper sheet lies on top
        rect(4, 1, 15, 8, back)


def lower_layer(put, rect, colour):
    layer(put, rect, colour, False)


def upper_layer(put, rect, colour):
    layer(put, rect, colour, True)


def event_mark(put, rect, colour):  # a little figure
    disc(put, 7.5, 3.5, 2.6, YELLOW, BLACK)
    rect(5, 7, 10, 11, RED)
    line(put, 5, 12, 5, 15, BLACK)
    line(put, 10, 12, 10, 15, BLACK)


def scale(n):
    """A grid of n x n cells with one cell marked: 1/1 shows one big cell, 1/8 small ones."""
    def draw(put, rect, colour):
        rect(1, 1, 14, 14, WHITE)
        for k in range(1, n):
            v = 1 + k * 13 // n
            line(put, v, 2, v, 13, SILVER)
            line(put, 2, v, 13, v, SILVER)
        rect(1, 1, 1 + 13 // n, 1 + 13 // n, GREEN)
    return draw


def database(put, rect, colour):
    for top in (1, 6, 11):
        rect(2, top, 13, top + 3, CYAN)
    for top in (1, 6, 11):
        line(put, 3, top + 1, 12, top + 1, WHITE)


def material(put, rect, colour):  # a framed picture
    rect(1, 2, 14, 13, BROWN)
    rect(3, 4, 12, 11, CYAN)
    for x in range(3, 13):
        put(x, 11 - max(0, 3 - abs(x - 7)), GREEN)
    disc(put, 10, 6, 1.3, YELLOW)


def music(put, rect, colour):
    line(put, 6, 2, 6, 12, BLACK)
    line(put, 13, 1, 13, 10, BLACK)
    line(put, 6, 2, 13, 1, BLACK)
    line(put, 6, 3, 13, 2, BLACK)
    disc(put, 4.5, 12.5, 2.2, PURPLE, BLACK)
    disc(put, 11.5, 10.5, 2.2, PURPLE, BLACK)


def monitor(put, rect, colour):
    rect(1, 1, 14, 11, SILVER)
    rect(2, 2, 13, 10, BLUE)
    line(put, 6, 12, 9, 12, BLACK)
    line(put, 4, 14, 11, 14, BLACK)


def full_screen(put, rect, colour):
    monitor(put, rect, colour)
    for (x, y, dx, dy) in ((3, 3, 1, 1), (12, 3, -1, 1), (3, 9, 1, -1), (12, 9, -1, -1)):
        put(x, y, WHITE)
        put(x + dx, y, WHITE)
        put(x, y + dy, WHITE)


def show_title(put, rect, colour):
    monitor(put, rect, colour)
    line(put, 5, 4, 10, 4, YELLOW)
    line(put, 7, 4, 7, 8, YELLOW)
    line(put, 8, 4, 8, 8, YELLOW)


def about(put, rect, colour):
    disc(put, 7.5, 7.5, 6.8, BLUE, BLACK)
    line(put, 7, 6, 7, 11, WHITE)
    line(put, 8, 6, 8, 11, WHITE)
    put(7, 3, WHITE)
    put(8, 3, WHITE)
    put(7, 4, WHITE)
    put(8, 4, WHITE)


def undo(put, rect, colour):
    arrow_back(put, rect, colour, BROWN)


def select(put, rect, colour):
    for x in range(1, 15):
        if x % 2:
            put(x, 2, BLACK)
            put(x, 13, BLACK)
    for y in range(2, 14):
        if y % 2:
            put(1, y, BLACK)
            put(14, y, BLACK)


def zoom(put, rect, colour):
    disc(put, 6, 6, 4.8, CYAN, BLACK)
    for t in range(3):
        line(put, 9 + t, 10, 13 + t, 14, BROWN)
    line(put, 4, 6, 8, 6, BLACK)
    line(put, 6, 4, 6, 8, BLACK)


def pen(put, rect, colour):
    for t in range(3):
        line(put, 3 + t, 12, 12 + t, 3, YELLOW)
    line(put, 2, 14, 4, 12, BLACK)
    line(put, 11, 2, 15, 6, RED)
    line(put, 3, 11, 5, 13, BLACK)


def rect_tool(put, rect, colour):
    rect(2, 3, 13, 12, GREEN)


def ellipse_tool(put, rect, colour):
    for y in range(16):
        for x in range(16):
            d = ((x - 7.5) / 6.5) ** 2 + ((y - 7.5) / 5.0) ** 2
            if d <= 1:
                put(x, y, BLACK if d > 0.7 else GREEN)


def fill_tool(put, rect, colour):
    for y in range(4, 13):
        for x in range(3, 12):
            if abs(x - 7) + abs(y - 8) <= 5:
                put(x, y, SILVER if abs(x - 7) + abs(y - 8) < 5 else BLACK)
    line(put, 7, 3, 3, 1, BLACK)
    disc(put, 13, 12, 1.8, BLUE)
    line(put, 13, 8, 13, 10, BLUE)


# The main window's commands (their image indexes): 0 new, 1 open, 2 close, 3 game disk, 4 exit,
# 5 save, 6 revert, 7 to 9 the edit modes, 10 to 13 the scales, 14 database, 15 materials,
# 16 music, 17 full screen, 18 show title, 19 about, 20 undo, 24 to 29 the drawing tools.
COMMAND_GLYPHS = {
    0: sheet, 1: open_folder, 2: close_folder, 3: game_disk, 4: exit_door, 5: floppy, 6: arrow_back,
    7: lower_layer, 8: upper_layer, 9: event_mark, 10: scale(1), 11: scale(2), 12: scale(4), 13: scale(8),
    14: database, 15: material, 16: music, 17: full_screen, 18: show_title, 19: about, 20: undo,
    24: select, 25: zoom, 26: pen, 27: rect_tool, 28: ellipse_tool, 29: fill_tool,
}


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

    # Greyed, as the system draws disabled images: white ink and the mask stay clear, every
    # other ink becomes grey, with a white emboss one pixel down and right.
    grey = [[MASK] * 128 for _ in range(144)]
    for y in range(144):
        for x in range(128):
            c = rows8[y][x]
            if c not in (MASK, WHITE):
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
