#!/usr/bin/env python3
"""Draws the icons of the list header's context menu (tool bar 9307 of
commandbars.rc): five 16 x 16 cells on magenta (the mask colour, read from
the top-left pixel) for sort ascending, sort descending, align left, centre
and right. Run from this folder; the bitmap is kept in the repository."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
from bitmap_file import bmp

CELL = 16
MAGENTA = (255, 0, 255)
INK = (0, 0, 128)
ARROW = (0, 128, 0)


def sort_icon(x, y, ascending):
    """Three bars growing (ascending) or shrinking downwards, an arrow beside."""
    for i, top in enumerate((3, 7, 11)):
        length = 3 + 2 * (i if ascending else 2 - i)
        if top <= y < top + 2 and 1 <= x < 1 + length:
            return INK
    # Arrow on the right: shaft at x 12, head pointing down or up.
    if x == 12 and 2 <= y <= 13:
        return ARROW
    tip = 13 if ascending else 2
    step = -1 if ascending else 1
    for d in range(1, 4):
        if y == tip + step * d and abs(x - 12) == d:
            return ARROW
    return MAGENTA


def align_icon(x, y, where):
    """Five lines of alternating length, flush left, centred or flush right."""
    for i, top in enumerate((2, 5, 8, 11, 14)):
        if y != top:
            continue
        length = 14 if i % 2 == 0 else 8
        if where == "left":
            left = 1
        elif where == "center":
            left = 1 + (14 - length) // 2
        else:
            left = 15 - length
        if left <= x < left + length:
            return INK
    return MAGENTA


CELLS = [
    lambda x, y: sort_icon(x, y, True),
    lambda x, y: sort_icon(x, y, False),
    lambda x, y: align_icon(x, y, "left"),
    lambda x, y: align_icon(x, y, "center"),
    lambda x, y: align_icon(x, y, "right"),
]


def pixel(x, y):
    if (x % CELL, y) == (0, 0):
        return MAGENTA
    return CELLS[x // CELL](x % CELL, y)


if __name__ == "__main__":
    bmp("header_icons.bmp", CELL * len(CELLS), CELL, pixel)
