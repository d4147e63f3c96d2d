#!/usr/bin/env python3
"""Draws the cursors of the command bars' customization (commandbars.rc):
resize_control.cur (9972, a control's edge dragged sideways) and the three
drag cursors drag_nodrop.cur, drag_move.cur, drag_copy.cur and
drag_remove.cur (9973 to 9976). 32 x 32 monochrome; black shapes get a white rim. Run from this
folder; the cursors are kept in the repository."""

import struct

SIZE = 32


def arrow(x, y):
    """The pointer: a triangle with its tip at the hot spot and a short stem."""
    if 0 <= y < 13 and 0 <= x <= y:
        return "B" if x == 0 or x == y or y == 12 else "W"
    if 13 <= y < 17 and 3 <= x <= 5:
        return "B" if x in (3, 5) or y == 16 else "W"
    return None


def box(x, y):
    """The dragged control: a small button below the pointer."""
    if 12 <= x <= 26 and 19 <= y <= 28:
        return "B" if x in (12, 26) or y in (19, 28) else "W"
    return None


def plus(x, y):
    """A plus in a square, for copying."""
    if 20 <= x <= 30 and 9 <= y <= 19:
        if x in (20, 30) or y in (9, 19):
            return "B"
        return "B" if x == 25 or y == 14 else "W"
    return None


def no_entry(x, y):
    """A ring with a slash: nothing takes the control here."""
    d2 = (x - 20) ** 2 + (y - 22) ** 2
    if 25 <= d2 <= 49:
        return "B"
    if d2 < 25:
        return "B" if abs((x - 20) - (y - 22)) <= 1 else "W"
    return None


def cross(x, y):
    """A cross over the dragged control, for a control that goes."""
    if 15 <= x <= 23 and 20 <= y <= 27:
        d1 = (x - 15) - (y - 20)
        d2 = (x - 15) + (y - 20) - 7
        if d1 in (0, 1) or d2 in (0, 1):
            return "B"
    return None


def resize(x, y):
    """Two bars with arrows pointing left and right."""
    if x in (14, 17) and 7 <= y <= 24:
        return "B"
    if y in (15, 16) and (3 <= x <= 12 or 19 <= x <= 28):
        return "B"
    for tip, step in ((3, 1), (28, -1)):
        d = (x - tip) * step
        if 0 < d <= 4 and abs(y - 15.5) <= d + 0.5:
            return "B"
    return None


def layered(*shapes):
    def pixel(x, y):
        for shape in shapes:
            value = shape(x, y)
            if value:
                return value
        return None
    return pixel


def rimmed(pixel):
    """Transparent pixels next to black ones turn white."""
    def result(x, y):
        value = pixel(x, y)
        if value:
            return value
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                if 0 <= x + dx < SIZE and 0 <= y + dy < SIZE and pixel(x + dx, y + dy) == "B":
                    return "W"
        return None
    return result


def cur(path, hotspot, pixel):
    """A one-image monochrome cursor file."""
    xor_rows, and_rows = [], []
    for y in range(SIZE - 1, -1, -1):
        xor_bits, and_bits = 0, 0
        for x in range(SIZE):
            value = pixel(x, y)
            bit = 1 << (SIZE - 1 - x)
            if value == "W":
                xor_bits |= bit
            elif value is None:
                and_bits |= bit
        xor_rows.append(struct.pack(">I", xor_bits))
        and_rows.append(struct.pack(">I", and_bits))
    image = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 1, 0, 0, 0, 0, 2, 0)
    image += bytes((0, 0, 0, 0, 255, 255, 255, 0)) + b"".join(xor_rows) + b"".join(and_rows)
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


cur("resize_control.cur", (15, 15), rimmed(resize))
cur("drag_nodrop.cur", (0, 0), rimmed(layered(arrow, no_entry)))
cur("drag_move.cur", (0, 0), rimmed(layered(arrow, box)))
cur("drag_copy.cur", (0, 0), rimmed(layered(arrow, plus, box)))
cur("drag_remove.cur", (0, 0), rimmed(layered(arrow, cross, box)))
