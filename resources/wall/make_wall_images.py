#!/usr/bin/env python3
"""Draws the wall layout page's small images: the four title-bar buttons of a
wall window (19 x 18 bitmaps) and the three tree icons (32 x 32). Run from
this folder; the files are kept in the repository."""

import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from bitmap_file import bmp


def ico(path, pixel):
    """A 32 x 32, 32-bit icon; pixel(x, y) gives (r, g, b, a)."""
    size = 32
    xor = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b, a = pixel(x, y)
            xor += bytes((b, g, r, a))
    mask = bytes(size * 4)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22)
    with open(path, "wb") as f:
        f.write(directory + image)


FACE = (236, 233, 216)
INK = (40, 40, 40)


def button(glyph):
    def pixel(x, y):
        if x in (0, 18) or y in (0, 17):
            return (120, 120, 120)
        return INK if glyph(x, y) else FACE
    return pixel


def close_glyph(x, y):
    return 4 <= x <= 14 and 4 <= y <= 13 and (abs((x - 4) - (y - 4)) <= 0 or abs((x - 4) - (13 - y)) <= 0)


def restore_glyph(x, y):
    back = 7 <= x <= 14 and 3 <= y <= 10 and (x in (7, 14) or y in (3, 4, 10))
    front = 4 <= x <= 11 and 7 <= y <= 14 and (x in (4, 11) or y in (7, 8, 14))
    return back or front


def full_glyph(x, y):
    return 3 <= x <= 15 and 3 <= y <= 14 and (x in (3, 15) or y in (3, 4, 14))


def snap_glyph(x, y):
    return 3 <= x <= 15 and 3 <= y <= 14 and (x in (3, 9, 15) or y in (3, 8, 14))


def signal_icon(colour):
    def pixel(x, y):
        inside = 3 <= x <= 28 and 6 <= y <= 24
        if not inside:
            return (0, 0, 0, 0)
        if x in (3, 28) or y in (6, 24):
            return (30, 30, 30, 255)
        return colour + (255,)
    return pixel


if __name__ == "__main__":
    bmp("close.bmp", 19, 18, button(close_glyph))
    bmp("restore.bmp", 19, 18, button(restore_glyph))
    bmp("full.bmp", 19, 18, button(full_glyph))
    bmp("snap.bmp", 19, 18, button(snap_glyph))
    ico("source_signal.ico", signal_icon((40, 180, 60)))
    ico("source_no_signal.ico", signal_icon((150, 150, 150)))
    ico("output_port.ico", signal_icon((60, 110, 210)))
