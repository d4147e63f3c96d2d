#!/usr/bin/env python3
"""Draws the window-command icons of the menu bar (bitmap 9102 of
commandbars.rc): four 16 x 16 cells on magenta (the mask colour, read from
the top-left pixel) for restore, minimise, maximise and close, in that
order. Run from this folder; the bitmap is kept in the repository."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
from bitmap_file import bmp

CELL = 16
MAGENTA = (255, 0, 255)
INK = (0, 0, 0)


def window_frame(x, y, left, top, right, bottom):
    """A window outline with a caption two pixels thick."""
    if not (left <= x <= right and top <= y <= bottom):
        return False
    return x in (left, right) or y in (top, top + 1, bottom)


def restore(x, y):
    # Two overlapping windows: the back one up and right.
    if window_frame(x, y, 3, 6, 10, 12):
        return INK
    if window_frame(x, y, 6, 3, 13, 9) and not (3 < x < 10 and 6 < y < 12):
        return INK
    return MAGENTA


def minimize(x, y):
    return INK if 11 <= y <= 12 and 4 <= x <= 10 else MAGENTA


def maximize(x, y):
    return INK if window_frame(x, y, 3, 3, 12, 12) else MAGENTA


def close(x, y):
    # Two diagonals two pixels wide.
    if 4 <= x <= 11 and 4 <= y <= 11 and (x - y in (0, 1) or x + y in (15, 16)):
        return INK
    return MAGENTA


CELLS = [restore, minimize, maximize, close]


def pixel(x, y):
    if (x % CELL, y) == (0, 0):
        return MAGENTA
    return CELLS[x // CELL](x % CELL, y)


if __name__ == "__main__":
    bmp("mdi_icons.bmp", CELL * len(CELLS), CELL, pixel)
