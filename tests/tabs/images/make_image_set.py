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

# The resource look: the message bar's close glyph, the workspace picture,
# the gallery's buttons and scroll bars (no dark glyphs, dark thumb or dark
# horizontal bar, so the light ones stand in), the slider and the progress
# track.
IMAGES.update({
    "FRAMECAPTIONCLOSE17": (17, 17, [(210, 40, 40), (40, 210, 40), (40, 40, 210),
                                     (210, 210, 40), (40, 210, 210)]),
    "WORKSPACETOPLEFT": (30, 12, [(90, 140, 190)]),
    "CONTROLGALLERYUP": (15, 20, [(101, 11, 11), (102, 12, 12), (103, 13, 13),
                                  (104, 14, 14), (105, 15, 15)]),
    "CONTROLGALLERYDOWN": (15, 20, [(11, 101, 11), (12, 102, 12), (13, 103, 13),
                                    (14, 104, 14), (15, 105, 15)]),
    "CONTROLGALLERYPOPUP": (15, 20, [(11, 11, 101), (12, 12, 102), (13, 13, 103),
                                     (14, 14, 104), (15, 15, 105)]),
    "CONTROLGALLERYSCROLLARROWGLYPHS": (9, 9, [(200 + n, 100, 30) for n in range(16)]),
    "CONTROLGALLERYSCROLLVERTICALLIGHT": (17, 20, [(181, 201, 221), (182, 202, 222)]),
    "CONTROLGALLERYSCROLLVERTICALDARK": (17, 20, [(61, 81, 101), (62, 82, 102)]),
    "CONTROLGALLERYSCROLLHORIZONTALLIGHT": (20, 17, [(183, 203, 223), (184, 204, 224)]),
    "CONTROLGALLERYSCROLLARROWSVERTICALLIGHT": (15, 15, [(141, 51, 171), (142, 52, 172),
                                                         (143, 53, 173), (144, 54, 174)]),
    "CONTROLGALLERYSCROLLARROWSVERTICALDARK": (15, 15, [(41, 151, 71), (42, 152, 72),
                                                        (43, 153, 73), (44, 154, 74)]),
    "CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT": (15, 15, [(145, 55, 175), (146, 56, 176),
                                                           (147, 57, 177), (148, 58, 178)]),
    "CONTROLGALLERYSCROLLTHUMBVERTICAL": (15, 15, [(231, 121, 11), (232, 122, 12), (233, 123, 13)]),
    "CONTROLGALLERYSCROLLTHUMBHORIZONTAL": (15, 15, [(234, 124, 14), (235, 125, 15), (236, 126, 16)]),
    "CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL": (8, 8, [(21, 221, 121), (22, 222, 122), (23, 223, 123)]),
    "CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL": (8, 8, [(24, 224, 124), (25, 225, 125), (26, 226, 126)]),
    "SLIDERUP": (14, 14, [(71, 31, 131), (72, 32, 132), (73, 33, 133)]),
    "SLIDERDOWN": (14, 14, [(31, 131, 71), (32, 132, 72), (33, 133, 73)]),
    "SLIDERTRACK": (20, 4, [(161, 161, 91)]),
    "SLIDERTICK": (3, 7, [(91, 61, 31)]),
    "SLIDERTHUMB": (9, 15, [(191, 91, 191), (192, 92, 192), (193, 93, 193)]),
    "PROGRESSTRACK": (20, 12, [(121, 181, 121)]),
})

# Images whose last columns differ from the rest: (width, height, colour,
# end width, end colour). The progress chunk's end is its glow.
ENDED_IMAGES = {
    "PROGRESSCHUNK": (20, 8, (51, 171, 51), 4, (221, 251, 221)),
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

# The ribbon look of bars and menus: tool-bar buttons in the large size,
# menu highlights in both sizes, the menu's check, its mark and the popup's
# frame, the faces of docked bars, split buttons and the status bar's parts.
IMAGES.update({
    "TOOLBARBUTTONS50": (20, 20, [(61, 11, 211), (62, 12, 212), (63, 13, 213), (64, 14, 214)]),
    "MENUSELECTEDITEM22": (20, 20, [(221, 101, 11)]),
    "MENUSELECTEDITEM54": (20, 20, [(222, 102, 12)]),
    "MENUSELECTEDDISABLEDITEM22": (20, 20, [(223, 103, 13)]),
    "MENUSELECTEDDISABLEDITEM54": (20, 20, [(224, 104, 14)]),
    "MENUCHECKEDITEM": (20, 20, [(11, 221, 101), (12, 222, 102)]),
    "MENUCHECKEDITEMMARK": (8, 8, [(31, 41, 51), (32, 42, 52), (33, 43, 53), (34, 44, 54)]),
    "POPUPBARFRAME": (20, 20, [(241, 231, 201)]),
    "TOOLBARFACEHORIZONTAL": (20, 20, [(171, 181, 241)]),
    "TOOLBARFACEVERTICAL": (20, 20, [(172, 182, 242)]),
    "TOOLBARBUTTONSSPLIT22": (20, 20, [(81, 1, 1), (82, 2, 2), (83, 3, 3), (84, 4, 4), (85, 5, 5), (86, 6, 6)]),
    "TOOLBARBUTTONSSPLITDROPDOWN22": (12, 20, [(1, 81, 1), (2, 82, 2), (3, 83, 3), (4, 84, 4), (5, 85, 5)]),
    "STATUSBARSEPARATOR": (2, 20, [(91, 91, 191)]),
    "STATUSBARDEVIDER": (5, 20, [(191, 91, 91)]),
    "STATUSBARGRIPPER": (10, 10, [(91, 191, 91)]),
    "TOOLBARBUTTONSSPECIALSPLITLEFT": (20, 20, [(111, 21 + n, 151) for n in range(7)]),
    "TOOLBARBUTTONSSPECIALSPLITCENTER": (20, 20, [(112, 21 + n, 152) for n in range(7)]),
    "TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT": (12, 20, [(113, 31 + n, 153) for n in range(6)]),
    "TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER": (12, 20, [(114, 31 + n, 154) for n in range(6)]),
    "TOOLBARBUTTONCHECKBOX": (13, 13, [(121, 11 + 10 * n, 61) for n in range(12)]),
    "TOOLBARBUTTONRADIOBUTTON": (13, 13, [(122, 11 + 10 * n, 62) for n in range(8)]),
    "MENUSPLITITEM": (20, 20, [(131, 71 + 10 * n, 21) for n in range(3)]),
    "MENUSPLITDROPDOWN": (20, 20, [(132, 71 + 10 * n, 22) for n in range(3)]),
    "MENUPOPUPGLYPH": (6, 9, [(133, 171, 23), (134, 172, 24)]),
    "TOOLBAREXPANDBUTTONHORIZONTAL": (12, 20, [(141, 91 + 10 * n, 31) for n in range(3)]),
    "TOOLBAREXPANDBUTTONVERTICAL": (20, 12, [(142, 91 + 10 * n, 32) for n in range(3)]),
    "TOOLBARBUTTONSCOMBODROPDOWN": (14, 20, [(151, 21 + 10 * n, 91) for n in range(5)]),
    "TOOLBARBUTTONSPINARROWSVERTICAL": (17, 10, [(152, 21 + 10 * n, 92) for n in range(10)]),
})

# Status-bar switches: six state slices, each four looks side by side
# (first, middle, last and single switch), every look its own colour.
# The ribbon paint manager: the two system buttons (three states each), a
# context tab of five 14-pixel slices (70 high) and one of three, the
# group row, group frames, the grouped button runs and the groups' dialog
# launchers (normal, selected, pressed, and a fourth slice).
IMAGES.update({
    "FRAMESYSTEMBUTTON": (40, 40, [(51, 1, 1), (52, 2, 2), (53, 3, 3)]),
    "FRAMESYSTEMBUTTON52": (52, 52, [(1, 51, 1), (2, 52, 2), (3, 53, 3)]),
    "CONTEXTTABBLUE": (20, 14, [(1, 1, 61), (2, 2, 62), (3, 3, 63), (4, 4, 64), (5, 5, 65)]),
    "CONTEXTTABGREEN": (20, 14, [(1, 71, 1), (2, 72, 2), (3, 73, 3)]),
    "RIBBONGROUPS": (20, 20, [(81, 82, 83)]),
    "RIBBONGROUPCLIENT": (20, 20, [(91, 92, 93), (94, 95, 96)]),
    "RIBBONGROUPCAPTION": (20, 20, [(97, 98, 99), (100, 101, 102)]),
    "TOOLBARBUTTONSSPECIALSINGLE": (12, 12, [(111, 1, 1), (112, 2, 2), (113, 3, 3), (114, 4, 4), (115, 5, 5)]),
    "TOOLBARBUTTONSSPECIALLEFT": (12, 12, [(1, 111, 1), (2, 112, 2), (3, 113, 3), (4, 114, 4), (5, 115, 5)]),
    "TOOLBARBUTTONSSPECIALRIGHT": (12, 12, [(1, 1, 111), (2, 2, 112), (3, 3, 113), (4, 4, 114), (5, 5, 115)]),
    "TOOLBARBUTTONSSPECIALCENTER": (12, 12, [(121, 121, 1), (122, 122, 2), (123, 123, 3), (124, 124, 4),
                                             (125, 125, 5)]),
    "RIBBONOPTIONBUTTON": (15, 14, [(241, 31, 131), (242, 32, 132), (243, 33, 133), (244, 34, 134)]),
})

# A collapsed group's button (normal, hot, open), the arrow under a caption
# that opens a popup (normal, hot, pressed, disabled) and the group row's
# scroll buttons with their glyphs (normal, hot, pressed).
IMAGES.update({
    "RIBBONGROUPBUTTON": (20, 24, [(181, 41, 11), (182, 42, 12), (183, 43, 13)]),
    "TOOLBARBUTTONDROPDOWNGLYPH": (5, 4, [(191, 51, 21), (192, 52, 22), (193, 53, 23), (194, 54, 24)]),
    "RIBBONGROUPSSCROLLLEFT": (13, 24, [(201, 61, 31), (202, 62, 32), (203, 63, 33)]),
    "RIBBONGROUPSSCROLLRIGHT": (13, 24, [(204, 64, 34), (205, 65, 35), (206, 66, 36)]),
    "RIBBONGROUPSSCROLLLEFTGLYPH": (5, 7, [(211, 71, 41), (212, 72, 42), (213, 73, 43)]),
    "RIBBONGROUPSSCROLLRIGHTGLYPH": (5, 7, [(214, 74, 44), (215, 75, 45), (216, 76, 46)]),
})

# The ribbon's caption row: the file-style system button (three states, and
# seven for a set that says so), the quick-access area with its customise
# and more buttons, and the separator after the frame icon.
IMAGES.update({
    "FILEBUTTON": (20, 20, [(161, 11, 61), (162, 12, 62), (163, 13, 63)]),
    "FILEBUTTONSEVEN": (20, 20, [(171 + n, 21, 71) for n in range(7)]),
    "RIBBONQUICKACCESSAREA": (34, 20, [(31, 61, 91)]),
    "RIBBONQUICKACCESSBUTTON": (12, 20, [(211 + n, 41, 141) for n in range(5)]),
    "RIBBONQUICKACCESSMORE": (12, 20, [(221 + n, 51, 151) for n in range(4)]),
    "SYSTEMICONSEPARATOR": (2, 16, [(41, 201, 201)]),
})

# The ribbon's system menu: its frame (taller than the menu's top and bottom
# borders it keeps unstretched), and its bottom-row buttons (normal,
# selected).
IMAGES.update({
    "RIBBONSYSTEMMENU": (60, 60, [(221, 229, 242)]),
    "RIBBONSYSTEMMENUBUTTON": (20, 20, [(236, 240, 248), (255, 226, 160)]),
})

QUARTERED_IMAGES = {
    "STATUSBARSWITCHES": (12, 20, [[(10 * state + 1, 40 + 50 * quarter, 200) for quarter in range(4)]
                                   for state in range(6)]),
}


# Pictures some painter draws without the key colour: in a real set they
# carry an alpha channel, so here their corners are transparent instead of
# magenta (the frame's caption pictures, the group row and group frames,
# the quick-access area, the system buttons, the context tabs and the
# system menu).
ALPHA_CORNERS = {
    "FRAMETOPLEFT", "FRAMETOPRIGHT", "FRAMETOPCENTER", "RIBBONGROUPS", "RIBBONGROUPCLIENT",
    "RIBBONGROUPCAPTION", "RIBBONQUICKACCESSAREA", "FILEBUTTON", "FILEBUTTONSEVEN", "FRAMESYSTEMBUTTON",
    "FRAMESYSTEMBUTTON52", "CONTEXTTABBLUE", "CONTEXTTABGREEN", "RIBBONSYSTEMMENU",
}
CLEAR = (0, 0, 0, 0)
# Tabs that reach over the next one: name: the width of their far end,
# whose outer half slants off into the key colour.
SLANTED = {"ACCESSTAB": 22}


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


def ended_rows(width, height, colour, end_width, end_colour):
    rows = slice_rows(width, height, colour)
    for row in rows:
        for x in range(width - end_width, width):
            if row[x] != MAGENTA:
                row[x] = end_colour
    return rows


def slanted_rows(width, height, colour, slant_width):
    """A slice whose far end slants off into the key colour, as a tab that
    overlaps the next one: the overlap shows what lies under it."""
    rows = slice_rows(width, height, colour)
    for y, row in enumerate(rows):
        edge = width - slant_width // 2 + (y * (slant_width // 2)) // (2 * height)
        for x in range(edge, width):
            row[x] = MAGENTA
    return rows


def with_alpha(rows):
    """Opaque pixels, the magenta corners turned transparent."""
    return [[CLEAR if pixel == MAGENTA else pixel + (255,) for pixel in row] for row in rows]


def png(width, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)
    colour_type = 6 if len(rows[0][0]) == 4 else 2
    header = struct.pack(">IIBBBBB", width, len(rows), 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    for name, (width, height, colours) in IMAGES.items():
        rows = []
        for colour in colours:
            if name in SLANTED:
                rows += slanted_rows(width, height, colour, SLANTED[name])
            else:
                rows += slice_rows(width, height, colour)
        if name in ALPHA_CORNERS:
            rows = with_alpha(rows)
        with open(os.path.join(folder, name.lower() + ".png"), "wb") as out:
            out.write(png(width, rows))
    for name, (width, height, slices) in QUARTERED_IMAGES.items():
        rows = []
        for quarters in slices:
            parts = [slice_rows(width, height, colour) for colour in quarters]
            rows += [sum((part[y] for part in parts), []) for y in range(height)]
        with open(os.path.join(folder, name.lower() + ".png"), "wb") as out:
            out.write(png(4 * width, rows))
    for name, (width, height, colour, end_width, end_colour) in ENDED_IMAGES.items():
        with open(os.path.join(folder, name.lower() + ".png"), "wb") as out:
            out.write(png(width, ended_rows(width, height, colour, end_width, end_colour)))


if __name__ == "__main__":
    main()
