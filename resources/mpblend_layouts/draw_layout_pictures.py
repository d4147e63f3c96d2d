#!/usr/bin/env python3
"""Draws the layout pictures of the multi-projector blend-band dialog.

One bitmap per layout (1 x 2 .. 1 x 7, 2 x 1 .. 7 x 1, 2 x 2, 2 x 3,
3 x 2): the screens as overlapping tiles numbered 1.. in row-major order, the
blend bands where they overlap, and each middle band's number in a small box
on it, in the numbering of the dialog's band edits. Run it again after
changing a design; the .bmp files are kept in the repository.
"""
import os
import struct

WIDTH = 360
HEIGHT = 200
MARGIN = 14
OVERLAP = 0.2  # share of a screen under a band

BACKGROUND = (244, 244, 240)
SCREEN = (200, 220, 245)
BAND = (250, 200, 120)
CROSSING = (235, 160, 80)
OUTLINE = (40, 70, 140)
SCREEN_DIGIT = (30, 50, 110)
BAND_DIGIT = (190, 30, 30)
LABEL_BOX = (255, 255, 255)

GLYPHS = {
    '1': ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    '2': [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    '3': [".###.", "#...#", "....#", "..##.", "....#", "#...#", ".###."],
    '4': ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    '5': ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    '6': ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    '7': ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
}

# Bands as (band number, first screen, second screen), screens counted from 0.
GRID_BANDS = {
    (2, 2): [(1, 0, 1), (2, 1, 3), (3, 2, 3), (4, 0, 2)],
    (2, 3): [(1, 0, 1), (2, 1, 2), (3, 3, 4), (4, 4, 5), (5, 0, 3), (6, 1, 4), (7, 2, 5)],
    (3, 2): [(1, 0, 2), (2, 2, 4), (3, 1, 3), (4, 3, 5), (5, 0, 1), (6, 2, 3), (7, 4, 5)],
}

# File names by bitmap id, as the dialog's resources list them.
PICTURES = {
    145: (1, 2), 151: (1, 3), 155: (1, 4), 157: (1, 5), 159: (1, 6), 198: (1, 7),
    135: (2, 1), 137: (3, 1), 139: (4, 1), 141: (5, 1), 143: (6, 1), 199: (7, 1),
    147: (2, 2), 153: (2, 3), 149: (3, 2),
}


def bands_of(rows, columns):
    if (rows, columns) in GRID_BANDS:
        return GRID_BANDS[(rows, columns)]
    return [(k + 1, k, k + 1) for k in range(rows * columns - 1)]


def screen_rects(rows, columns):
    span_x = columns - (columns - 1) * OVERLAP
    span_y = rows - (rows - 1) * OVERLAP
    unit = min((WIDTH - 2 * MARGIN) / (16 * span_x), (HEIGHT - 2 * MARGIN) / (9 * span_y))
    w, h = 16 * unit, 9 * unit
    left = (WIDTH - w * span_x) / 2
    top = (HEIGHT - h * span_y) / 2
    rects = []
    for r in range(rows):
        for c in range(columns):
            x0 = left + c * w * (1 - OVERLAP)
            y0 = top + r * h * (1 - OVERLAP)
            rects.append((int(x0), int(y0), int(x0 + w), int(y0 + h)))
    return rects


def fill(px, x0, y0, x1, y1, colour):
    for y in range(max(y0, 0), min(y1, HEIGHT)):
        for x in range(max(x0, 0), min(x1, WIDTH)):
            px[y][x] = colour


def frame(px, x0, y0, x1, y1, colour):
    fill(px, x0, y0, x1, y0 + 1, colour)
    fill(px, x0, y1 - 1, x1, y1, colour)
    fill(px, x0, y0, x0 + 1, y1, colour)
    fill(px, x1 - 1, y0, x1, y1, colour)


def digit(px, cx, cy, text, scale, colour):
    rows = GLYPHS[text]
    x0 = cx - 5 * scale // 2
    y0 = cy - 7 * scale // 2
    for j, row in enumerate(rows):
        for i, cell in enumerate(row):
            if cell == '#':
                fill(px, x0 + i * scale, y0 + j * scale, x0 + (i + 1) * scale, y0 + (j + 1) * scale, colour)


def draw(rows, columns):
    px = [[BACKGROUND] * WIDTH for _ in range(HEIGHT)]
    rects = screen_rects(rows, columns)
    for y in range(HEIGHT):
        for x in range(WIDTH):
            n = sum(1 for (x0, y0, x1, y1) in rects if x0 <= x < x1 and y0 <= y < y1)
            if n:
                px[y][x] = SCREEN if n == 1 else BAND if n == 2 else CROSSING
    for rect in rects:
        frame(px, *rect, OUTLINE)
    scale = 2 if rects[0][3] - rects[0][1] >= 30 else 1
    for number, (x0, y0, x1, y1) in enumerate(rects, start=1):
        digit(px, (x0 + x1) // 2, (y0 + y1) // 2, str(number), scale, SCREEN_DIGIT)
    for number, first, second in bands_of(rows, columns):
        a, b = rects[first], rects[second]
        if a[2] > b[0] and b[1] == a[1]:  # side by side: the strip between them
            cx, cy = (b[0] + a[2]) // 2, (a[1] + a[3]) // 2
        else:  # one above the other
            cx, cy = (a[0] + a[2]) // 2 + (a[2] - a[0]) // 5, (b[1] + a[3]) // 2
        fill(px, cx - 5, cy - 6, cx + 6, cy + 7, LABEL_BOX)
        frame(px, cx - 5, cy - 6, cx + 6, cy + 7, BAND_DIGIT)
        digit(px, cx + 1, cy + 1, str(number), 1, BAND_DIGIT)
    return px


def write_bmp(path, px):
    """An 8-bit bitmap with the pictures' few colours, run-length encoded (RLE8)."""
    palette = sorted({colour for row in px for colour in row})
    index = {colour: i for i, colour in enumerate(palette)}
    data = bytearray()
    for row in reversed(px):
        x = 0
        while x < WIDTH:
            run = 1
            while x + run < WIDTH and run < 255 and row[x + run] == row[x]:
                run += 1
            data += bytes((run, index[row[x]]))
            x += run
        data += bytes((0, 0))
    data += bytes((0, 1))
    colours = b''.join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack('<2sIHHI', b'BM', offset + len(data), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 8, 1, len(data), 2835, 2835, len(palette),
                       len(palette))
    with open(path, 'wb') as f:
        f.write(header + info + colours + data)


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for rows, columns in PICTURES.values():
        write_bmp(os.path.join(folder, 'layout_%dx%d.bmp' % (rows, columns)), draw(rows, columns))


if __name__ == '__main__':
    main()
