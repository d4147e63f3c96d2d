#!/usr/bin/env python3
"""Draws the tab tests' resource image set: one PNG per image name the tab
looks read, its state slices stacked vertically, each slice a flat colour of
its own with magenta (the key colour) in its four corner pixels and a rim
of half its brightness along its second row (the outer side of a tab at
the top), so a test can tell which slice was drawn, that the key colour was
left out and which way the slice was turned. Run from anywhere; it writes beside itself.

    python3 tests/tabs/images/make_image_set.py
"""

import os
import struct
import zlib

MAGENTA = (255, 0, 255)

# name: (slice width, slice height, slice colours in state order)
IMAGES = {
    "RIBBONTAB": (20, 20, [(200, 60, 60), (60, 200, 60), (60, 60, 200),
                           (200, 200, 60), (60, 200, 200), (200, 60, 200)]),
    "ACCESSTAB": (32, 24, [(150, 90, 30), (30, 150, 90), (90, 30, 150),
                           (150, 150, 150)]),
    "TABCONTROLPAGE": (20, 20, [(240, 220, 180)]),
    "TOOLBARBUTTONS22": (20, 20, [(250, 230, 120), (230, 120, 30),
                                  (120, 230, 30), (30, 120, 230)]),
}


# The image-based frame: caption pictures and bottom corners (active, then
# inactive), the status bar's edges, the caption buttons' background (hot,
# pressed) and the minimise glyph in its three sizes (five states each).
IMAGES.update({
    "FRAMETOPLEFT": (8, 30, [(70, 110, 150), (150, 150, 160)]),
    "FRAMETOPRIGHT": (8, 30, [(71, 111, 151), (151, 151, 161)]),
    "FRAMETOPCENTER": (10, 30, [(72, 112, 152), (152, 152, 162)]),
    "FRAMEBOTTOMLEFT": (6, 6, [(20, 160, 120), (120, 160, 20)]),
    "FRAMEBOTTOMRIGHT": (6, 6, [(21, 161, 121), (121, 161, 21)]),
    "STATUSBARLIGHT": (4, 20, [(230, 230, 140)]),
    "STATUSBARDARK": (4, 20, [(90, 90, 40)]),
    "FRAMECAPTIONBUTTON": (20, 20, [(250, 200, 90), (200, 110, 30)]),
    "FRAMECAPTIONMINIMIZE13": (13, 13, [(10 + n, 30, 90) for n in range(5)]),
    "FRAMECAPTIONMINIMIZE17": (17, 17, [(10 + n, 90, 30) for n in range(5)]),
    "FRAMECAPTIONMINIMIZE23": (23, 23, [(90, 10 + n, 30) for n in range(5)]),
})

def rim(colour):
    return tuple(c // 2 for c in colour)


def slice_rows(width, height, colour):
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            corner = x in (0, width - 1) and y in (0, height - 1)
            row.append(MAGENTA if corner else rim(colour) if y == 1 else colour)
        rows.append(row)
    return rows


def png(width, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, (width, height, colours) in IMAGES.items():
        rows = []
        for colour in colours:
            rows += slice_rows(width, height, colour)
        with open(os.path.join(folder, name.lower() + ".png"), "wb") as out:
            out.write(png(width, rows))


if __name__ == "__main__":
    main()
