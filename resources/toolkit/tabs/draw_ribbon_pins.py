#!/usr/bin/env python3
"""Draws the pins of the ribbon's recent files (bitmap 9619 of tabs.rc):
three 16 x 16 cells on magenta (the mask colour, read from the top-left
pixel): a pinned pin seen from above, an unpinned pin lying on its side,
and a spare copy of the unpinned one. Run from this folder; the bitmap is
kept in the repository."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
from bitmap_file import bmp

CELL = 16
MAGENTA = (255, 0, 255)
INK = (64, 64, 64)
HEAD = (90, 130, 200)


def pinned(x, y):
    # The head: a square ring; the needle goes down from its middle.
    if 4 <= x <= 11 and 2 <= y <= 9:
        if x in (4, 11) or y in (2, 9):
            return INK
        return HEAD
    if x in (7, 8) and 10 <= y <= 13:
        return INK
    if 3 <= x <= 12 and y == 10:
        return INK
    return MAGENTA


def unpinned(x, y):
    # The same pin on its side, the needle pointing left.
    if 6 <= x <= 12 and 4 <= y <= 11:
        if x in (6, 12) or y in (4, 11):
            return INK
        return HEAD
    if 5 <= y <= 10 and x == 5:
        return INK
    if y in (7, 8) and 1 <= x <= 4:
        return INK
    return MAGENTA


CELLS = [pinned, unpinned, unpinned]


def pixel(x, y):
    if (x % CELL, y) == (0, 0):
        return MAGENTA
    return CELLS[x // CELL](x % CELL, y)


if __name__ == "__main__":
    bmp("ribbon_pins.bmp", CELL * len(CELLS), CELL, pixel)
