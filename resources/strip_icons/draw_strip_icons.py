#!/usr/bin/env python3
"""Draws the button-strip icons (24 x 24, 32-bit with alpha) into this folder.

Each icon is a rounded tile in its own colour with a white glyph, drawn on a
32 x 32 grid and reduced, so that it leaves the caption room on the strips'
buttons. Run it again after changing a design; the .ico files are kept in the
repository.
"""
import math
import os
import struct

SIZE = 32
ICON_SIZE = 24


def tile(colour):
    px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]
    r = 6
    for y in range(SIZE):
        for x in range(SIZE):
            dx = max(r - x, 0, x - (SIZE - 1 - r))
            dy = max(r - y, 0, y - (SIZE - 1 - r))
            if dx * dx + dy * dy <= r * r:
                shade = 1.0 - 0.35 * y / SIZE
                px[y][x] = tuple(int(c * shade) for c in colour) + (255,)
    return px


def put(px, x, y):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        px[y][x] = (255, 255, 255, 255)


def rect(px, x0, y0, x1, y1):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(px, x, y)


def ring(px, cx, cy, r0, r1, start=0, end=360):
    for y in range(SIZE):
        for x in range(SIZE):
            d = math.hypot(x - cx, y - cy)
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            if r0 <= d <= r1 and start <= a <= end:
                put(px, x, y)


def line(px, x0, y0, x1, y1, w=1):
    steps = int(max(abs(x1 - x0), abs(y1 - y0))) * 2 + 1
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = y0 + (y1 - y0) * i / steps
        rect(px, int(x - w / 2 + 0.5), int(y - w / 2 + 0.5), int(x + w / 2), int(y + w / 2))


def connect(px):
    rect(px, 6, 14, 13, 17)
    rect(px, 18, 14, 25, 17)
    rect(px, 12, 10, 14, 21)
    rect(px, 17, 10, 19, 21)


def scene_setting(px):
    rect(px, 7, 8, 24, 9); rect(px, 7, 22, 24, 23); rect(px, 7, 8, 8, 23); rect(px, 23, 8, 24, 23)
    rect(px, 11, 12, 20, 13); rect(px, 11, 17, 17, 18)


def scene_polling(px):
    ring(px, 16, 16, 7, 9, 30, 330)
    line(px, 22, 10, 26, 13, 2)


def solidify_current(px):
    rect(px, 15, 6, 17, 15)
    line(px, 11, 11, 16, 16, 2)
    line(px, 21, 11, 16, 16, 2)
    rect(px, 9, 19, 22, 24)


def solidify_all(px):
    rect(px, 6, 10, 16, 24)
    rect(px, 15, 6, 25, 20)


def about(px):
    rect(px, 15, 8, 17, 10)
    rect(px, 15, 13, 17, 24)
    rect(px, 13, 13, 15, 14)
    rect(px, 13, 23, 19, 24)


def scene_loading(px):
    rect(px, 15, 6, 17, 19)
    line(px, 10, 14, 16, 20, 2)
    line(px, 22, 14, 16, 20, 2)
    rect(px, 7, 23, 25, 25)


def refresh(px):
    ring(px, 16, 16, 7, 9, 60, 360)
    line(px, 24, 8, 24, 14, 2)
    line(px, 18, 14, 24, 14, 2)


def enter_settings(px):
    ring(px, 16, 16, 4, 6)
    for k in range(8):
        a = math.radians(k * 45)
        line(px, 16 + 7 * math.cos(a), 16 + 7 * math.sin(a), 16 + 10 * math.cos(a), 16 + 10 * math.sin(a), 2)


def image_test(px):
    for row in range(3):
        for col in range(3):
            if (row + col) % 2 == 0:
                rect(px, 7 + col * 6, 7 + row * 6, 12 + col * 6, 12 + row * 6)
    rect(px, 7, 25, 24, 25)


ICONS = {
    "connect": ((40, 140, 70), connect),
    "scene_setting": ((50, 100, 190), scene_setting),
    "scene_polling": ((60, 120, 200), scene_polling),
    "solidify_current": ((190, 110, 30), solidify_current),
    "solidify_all": ((170, 80, 30), solidify_all),
    "about": ((80, 90, 120), about),
    "scene_loading": ((40, 130, 170), scene_loading),
    "refresh": ((40, 150, 120), refresh),
    "enter_settings": ((120, 80, 170), enter_settings),
    "image_test": ((150, 60, 90), image_test),
}


def reduce(px):
    """Area average of the drawing grid onto the icon grid (premultiplied)."""
    scale = SIZE / ICON_SIZE
    out = []
    for ty in range(ICON_SIZE):
        row = []
        for tx in range(ICON_SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            total = 0.0
            y0, y1 = ty * scale, (ty + 1) * scale
            x0, x1 = tx * scale, (tx + 1) * scale
            for sy in range(int(y0), min(SIZE, math.ceil(y1))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(SIZE, math.ceil(x1))):
                    w = wy * (min(x1, sx + 1) - max(x0, sx))
                    r, g, b, a = px[sy][sx]
                    acc[0] += r * a * w
                    acc[1] += g * a * w
                    acc[2] += b * a * w
                    acc[3] += a * w
                    total += w
            alpha = acc[3] / total
            if acc[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(int(c / acc[3] + 0.5) for c in acc[:3]) + (int(alpha + 0.5),))
        out.append(row)
    return out


def ico_bytes(px):
    size = len(px)
    xor = b"".join(bytes((b, g, r, a)) for row in reversed(px) for (r, g, b, a) in row)
    mask_row = (size + 31) // 32 * 4
    mask = b""
    for row in reversed(px):
        bits = bytearray(mask_row)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, (colour, glyph) in ICONS.items():
        px = tile(colour)
        glyph(px)
        with open(os.path.join(folder, name + ".ico"), "wb") as out:
            out.write(ico_bytes(reduce(px)))


if __name__ == "__main__":
    main()
