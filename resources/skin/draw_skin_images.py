#!/usr/bin/env python3
"""Draws the skin images of the three colour schemes (Blue/, Silver/ and
Black/*.png), the skin INIs of Silver and Black, and the images' resource
script.

Every image is a vertical strip of state cells, each painted in flat colours
of its own, so that drawing can be checked pixel by pixel. Only parts the
skin draws with a transparent colour (the window frame, the caption-button
glyphs, the tool-bar separator) use the key colour magenta; the others fill
their background with the face they are drawn on. Run from anywhere; the images and skin_images.rc are written next to
this script. Only the standard library is used.
"""

import colorsys
import os
import re
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
MAGENTA = (255, 0, 255)


def write_png(path, pixels):
    """pixels: rows (top to bottom) of (r, g, b) tuples; written as 8-bit RGB."""
    height = len(pixels)
    width = len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Strip:
    """A strip of equal cells, one below the other, all magenta at first."""

    def __init__(self, cell_w, cell_h, count):
        self.cell_w, self.cell_h = cell_w, cell_h
        self.pixels = [[MAGENTA] * cell_w for _ in range(cell_h * count)]

    def put(self, cell, x, y, color):
        if 0 <= x < self.cell_w and 0 <= y < self.cell_h:
            self.pixels[cell * self.cell_h + y][x] = color

    def fill(self, cell, x0, y0, x1, y1, color):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(cell, x, y, color)

    def ring(self, cell, inset, width, color):
        w, h = self.cell_w, self.cell_h
        for y in range(inset, h - inset):
            for x in range(inset, w - inset):
                if x < inset + width or x >= w - inset - width or y < inset + width or y >= h - inset - width:
                    self.put(cell, x, y, color)


# Window frame: caption cells (active, inactive) with a transparent stair in
# both top corners; the small caption is opaque; frame edges are flat.
CAPTION = [(0, 84, 227), (122, 150, 223)]
SMALL_CAPTION = [(40, 110, 235), (140, 165, 225)]
FRAME_LEFT = [(0, 70, 240), (110, 140, 220)]
FRAME_RIGHT = [(0, 60, 230), (100, 130, 210)]
FRAME_BOTTOM = [(0, 50, 220), (90, 120, 200)]
# Caption buttons: normal, hot, pushed, disabled when active, then inactive.
CLOSE_BUTTON = [(225, 85, 50), (240, 120, 80), (190, 60, 30), (200, 170, 160),
                (215, 140, 120), (230, 160, 140), (180, 110, 90), (210, 195, 190)]
CAPTION_BUTTON = [(30, 100, 240), (70, 140, 250), (20, 70, 200), (150, 170, 220),
                  (120, 150, 230), (140, 170, 240), (100, 130, 210), (180, 190, 225)]
GLYPH = [(255, 255, 255), (255, 255, 230), (235, 235, 235), (200, 200, 200),
         (245, 245, 250), (250, 250, 225), (225, 225, 230), (190, 190, 195)]
# Push button: three-pixel border and face per state.
BUTTON_BORDER = [(0, 60, 116), (250, 180, 60), (0, 40, 90), (200, 200, 190), (60, 100, 200)]
BUTTON_FACE = [(236, 236, 230), (245, 245, 240), (220, 220, 212), (245, 244, 234), (232, 238, 250)]
# Check box (12 states) and radio button (8 states): faces; marks when checked.
CHECK_FACE = [(244, 244, 240), (255, 240, 207), (220, 220, 210), (250, 250, 245)] * 3
CHECK_BORDER = (28, 81, 128)
CHECK_BORDER_DISABLED = (202, 200, 187)
CHECK_MARK = (33, 161, 33)
CHECK_MIXED = (100, 200, 100)
GROUP_LINE = [(208, 208, 191), (225, 225, 215)]
# Scroll bar: arrow cells up, down, left, right (normal, hot, pressed,
# disabled each), then the hover cells of up, down, left, right.
ARROW_FACE = [(200 - 8 * d, 215, 250) for d in range(4)]
ARROW_STATE = [(0, 0, 0), (15, 15, 5), (-40, -35, -10), (35, 23, -5)]
ARROW_HOVER = [(150, 240, 150 + 10 * j) for j in range(4)]
ARROW_MARK = (77, 97, 133)
ARROW_MARK_DISABLED = (190, 195, 210)
THUMB_VERT = [(170, 195, 245), (190, 210, 255), (130, 160, 230), (220, 225, 235)]
THUMB_HORZ = [(175, 200, 240), (195, 215, 250), (135, 165, 225), (225, 228, 238)]
TRACK_VERT = [(243, 241, 236), (230, 228, 220), (200, 198, 190), (250, 250, 248)]
TRACK_HORZ = [(242, 240, 235), (229, 227, 219), (199, 197, 189), (249, 249, 247)]
GRIPPER_VERT = [(80, 110, 200), (90, 130, 230), (60, 90, 170), (180, 185, 200)]
GRIPPER_HORZ = [(85, 115, 205), (95, 135, 235), (65, 95, 175), (185, 190, 205)]
SIZEBOX_DOT = (150, 160, 190)
# Popup menus: the check mark (normal, disabled and two spare cells) and
# the submenu arrow (enabled, disabled), each a shape in one colour on the
# transparent key, and the system glyphs (enabled, disabled), each cell one
# flat colour.
MENU_CHECK = [(30, 90, 190), (150, 150, 140), (30, 90, 191), (150, 150, 141)]
MENU_SUBMENU = [(20, 40, 90), (160, 160, 150)]
MENU_SYSTEM = {"Close": [(200, 40, 40), (170, 150, 150)], "Maximize": [(40, 120, 40), (150, 170, 150)],
               "Minimize": [(40, 40, 200), (150, 150, 170)], "Restore": [(120, 40, 120), (170, 150, 170)]}
# Up-down arrows (normal, hot, pressed, disabled): a two-pixel border and a
# face per direction and state, with an arrow glyph per state on top.
SPIN_BORDER = [(110, 140, 200), (230, 160, 50), (60, 90, 160), (190, 195, 205)]
SPIN_FACE = {"Up": [(205, 220, 250), (225, 235, 255), (170, 190, 235), (238, 240, 244)],
             "Down": [(204, 219, 249), (224, 234, 254), (169, 189, 234), (237, 239, 243)],
             "Left": [(203, 218, 248), (223, 233, 253), (168, 188, 233), (236, 238, 242)],
             "Right": [(202, 217, 247), (222, 232, 252), (167, 187, 232), (235, 237, 241)]}
SPIN_GLYPH = [(40, 60, 110), (30, 50, 100), (250, 250, 250), (170, 175, 185)]
# Track-bar thumbs (normal, hot, pressed, focused, disabled): a one-pixel
# border and a face per state; the six thumb parts differ in face.
THUMB_BORDER = [(30, 80, 160), (230, 150, 30), (20, 50, 120), (50, 130, 60), (170, 170, 165)]
THUMB_FACE = {"": (240, 244, 250), "Bottom": (239, 243, 249), "Top": (238, 242, 248),
              "Vert": (237, 241, 247), "Left": (236, 240, 246), "Right": (235, 239, 245)}
THUMB_STATE = [(0, 0, 0), (10, 5, -40), (-60, -50, -20), (-40, 0, -40), (-20, -20, -20)]
# Tool-bar buttons (normal, hot, pressed, disabled, checked, hot checked):
# a one-pixel border and a face per state; the three button parts differ in
# face.
TOOLBAR_BORDER = [(196, 213, 233), (140, 170, 230), (90, 120, 190), (196, 213, 233), (100, 140, 210),
                  (80, 120, 200)]
TOOLBAR_FACE = {"Button": [(196, 213, 233), (225, 235, 252), (150, 180, 230), (197, 214, 234), (180, 200, 245),
                           (200, 220, 250)],
                "SplitButton": [(195, 212, 232), (224, 234, 251), (149, 179, 229), (196, 213, 235),
                                (179, 199, 244), (199, 219, 249)],
                "SplitButtonDropDown": [(194, 211, 231), (223, 233, 250), (148, 178, 228), (195, 212, 236),
                                        (178, 198, 243), (198, 218, 248)]}
# Tool-bar separator: a two-pixel square in the middle of a transparent
# cell whose sizing margins lie on all four sides. Stretched over the item,
# the square becomes a line along the item's long side: upright in a
# horizontal bar, across a vertical one.
TOOLBAR_SEPARATOR = (197, 194, 184)
# Combo-box drop-down button: border and face per state (normal, hot,
# pressed, disabled) and the arrow.
COMBO_BUTTON_BORDER = [(140, 170, 225), (120, 160, 240), (90, 120, 200), (200, 205, 215)]
COMBO_BUTTON_FACE = [(190, 210, 250), (215, 230, 255), (150, 180, 235), (235, 236, 240)]
COMBO_ARROW = [(77, 97, 133), (77, 97, 133), (50, 60, 100), (190, 195, 210)]

# Faces behind shaped parts: dialogs (radio buttons, group boxes) and
# buttons (the size grip).
DIALOG_FACE = (236, 233, 216)
BUTTON_FACE_COLOR = (196, 213, 233)


def arrow_colors():
    cells = []
    for direction in range(4):
        base = ARROW_FACE[direction]
        for state in range(4):
            cells.append(tuple(max(0, min(255, base[i] + ARROW_STATE[state][i])) for i in range(3)))
    return cells + ARROW_HOVER


def caption():
    s = Strip(40, 30, 2)
    for cell, color in enumerate(CAPTION):
        s.fill(cell, 0, 0, 40, 30, color)
        for y, run in enumerate((3, 2, 1)):
            s.fill(cell, 0, y, run, y + 1, MAGENTA)
            s.fill(cell, 40 - run, y, 40, y + 1, MAGENTA)
    return s


def flat(cell_w, cell_h, colors):
    s = Strip(cell_w, cell_h, len(colors))
    for cell, color in enumerate(colors):
        s.fill(cell, 0, 0, cell_w, cell_h, color)
    return s


def menu_check():
    """A tick: a short stroke down to the right, then a long one up."""
    s = Strip(16, 16, len(MENU_CHECK))
    for cell, color in enumerate(MENU_CHECK):
        for i in range(4):
            s.fill(cell, 3 + i, 7 + i, 4 + i, 10 + i, color)
        for i in range(6):
            s.fill(cell, 7 + i, 9 - i, 8 + i, 12 - i, color)
    return s


def menu_submenu():
    """An arrow pointing right, its point in the middle row."""
    s = Strip(5, 9, len(MENU_SUBMENU))
    for cell, color in enumerate(MENU_SUBMENU):
        for x in range(5):
            s.fill(cell, x, x, x + 1, 9 - x, color)
    return s


def glyph(kind):
    s = Strip(17, 17, 8)
    for cell, color in enumerate(GLYPH):
        if kind == "Close":
            for i in range(9):
                s.fill(cell, 4 + i, 4 + i, 6 + i, 5 + i, color)
                s.fill(cell, 11 - i, 4 + i, 13 - i, 5 + i, color)
        elif kind == "Max":
            s.ring(cell, 4, 1, color)
            s.fill(cell, 4, 5, 13, 6, color)
        elif kind == "Min":
            s.fill(cell, 4, 11, 11, 13, color)
        elif kind == "Restore":
            s.fill(cell, 6, 4, 13, 6, color)
            s.fill(cell, 12, 4, 13, 10, color)
            s.fill(cell, 4, 7, 11, 9, color)
            s.fill(cell, 4, 7, 5, 13, color)
            s.fill(cell, 10, 7, 11, 13, color)
            s.fill(cell, 4, 12, 11, 13, color)
        else:
            s.fill(cell, 6, 3, 11, 5, color)
            s.fill(cell, 10, 4, 12, 8, color)
            s.fill(cell, 8, 8, 10, 10, color)
            s.fill(cell, 8, 12, 10, 14, color)
    return s


def push_button():
    s = Strip(16, 12, 5)
    for cell in range(5):
        s.fill(cell, 0, 0, 16, 12, BUTTON_BORDER[cell])
        s.fill(cell, 3, 3, 13, 9, BUTTON_FACE[cell])
    return s


def check_box():
    s = Strip(13, 13, 12)
    for cell in range(12):
        disabled = cell % 4 == 3
        s.fill(cell, 0, 0, 13, 13, CHECK_BORDER_DISABLED if disabled else CHECK_BORDER)
        s.fill(cell, 1, 1, 12, 12, CHECK_FACE[cell])
        if 4 <= cell < 8:
            s.fill(cell, 4, 4, 9, 9, CHECK_MARK)
        elif cell >= 8:
            s.fill(cell, 4, 4, 9, 9, CHECK_MIXED)
    return s


def radio_button():
    s = Strip(13, 13, 8)
    for cell in range(8):
        s.fill(cell, 0, 0, 13, 13, DIALOG_FACE)
        disabled = cell % 4 == 3
        border = CHECK_BORDER_DISABLED if disabled else CHECK_BORDER
        for y in range(13):
            for x in range(13):
                d = (x - 6) ** 2 + (y - 6) ** 2
                if d <= 36:
                    s.put(cell, x, y, border if d > 25 else CHECK_FACE[cell])
        if cell >= 4:
            s.fill(cell, 5, 5, 8, 8, CHECK_MARK)
    return s


def group_box():
    s = Strip(12, 12, 2)
    for cell, color in enumerate(GROUP_LINE):
        s.fill(cell, 0, 0, 12, 12, DIALOG_FACE)
        s.ring(cell, 1, 1, color)
    return s


def scroll_arrows():
    s = Strip(17, 17, 20)
    for cell, color in enumerate(arrow_colors()):
        s.fill(cell, 0, 0, 17, 17, color)
        mark = ARROW_MARK_DISABLED if cell < 16 and cell % 4 == 3 else ARROW_MARK
        direction = cell % 4 if cell >= 16 else cell // 4
        for i in range(4):
            if direction == 0:
                s.fill(cell, 8 - i, 6 + i, 9 + i, 7 + i, mark)
            elif direction == 1:
                s.fill(cell, 8 - i, 10 - i, 9 + i, 11 - i, mark)
            elif direction == 2:
                s.fill(cell, 6 + i, 8 - i, 7 + i, 9 + i, mark)
            else:
                s.fill(cell, 10 - i, 8 - i, 11 - i, 9 + i, mark)
    return s


def combo_button():
    s = Strip(16, 16, 4)
    for cell in range(4):
        s.fill(cell, 0, 0, 16, 16, COMBO_BUTTON_BORDER[cell])
        s.fill(cell, 1, 1, 15, 15, COMBO_BUTTON_FACE[cell])
        for i in range(4):
            s.fill(cell, 5 + i, 6 + i, 11 - i, 7 + i, COMBO_ARROW[cell])
    return s


def size_box():
    s = Strip(17, 17, 2)
    for cell in range(2):
        s.fill(cell, 0, 0, 17, 17, BUTTON_FACE_COLOR)
        for row in range(3):
            for col in range(row + 1):
                x = 13 - 4 * col if cell == 0 else 2 + 4 * col
                s.fill(cell, x, 13 - 4 * (2 - row), x + 2, 15 - 4 * (2 - row), SIZEBOX_DOT)
    return s


def bordered(cell_w, cell_h, width, borders, faces):
    s = Strip(cell_w, cell_h, len(faces))
    for cell in range(len(faces)):
        s.fill(cell, 0, 0, cell_w, cell_h, borders[cell])
        s.fill(cell, width, width, cell_w - width, cell_h - width, faces[cell])
    return s


def spin_glyph(direction):
    s = Strip(7, 7, len(SPIN_GLYPH))
    for cell, color in enumerate(SPIN_GLYPH):
        for i in range(3):
            if direction == "Up":
                s.fill(cell, 3 - i, 2 + i, 4 + i, 3 + i, color)
            elif direction == "Down":
                s.fill(cell, 3 - i, 4 - i, 4 + i, 5 - i, color)
            elif direction == "Left":
                s.fill(cell, 2 + i, 3 - i, 3 + i, 4 + i, color)
            else:
                s.fill(cell, 4 - i, 3 - i, 5 - i, 4 + i, color)
    return s


def spin(direction):
    return bordered(16, 10, 2, SPIN_BORDER, SPIN_FACE[direction])


def tool_bar_button(part):
    return bordered(16, 16, 1, TOOLBAR_BORDER, TOOLBAR_FACE[part])


def tool_bar_separator():
    s = Strip(8, 8, 1)
    s.fill(0, 3, 3, 5, 5, TOOLBAR_SEPARATOR)
    return s


def thumb(kind):
    vertical = kind in ("Vert", "Left", "Right")
    faces = [tuple(max(0, min(255, THUMB_FACE[kind][i] + d[i])) for i in range(3)) for d in THUMB_STATE]
    return bordered(20 if vertical else 10, 10 if vertical else 20, 1, THUMB_BORDER, faces)


IMAGES = {
    "FrameCaption": caption,
    "SmallFrameCaption": lambda: flat(30, 22, SMALL_CAPTION),
    "FrameLeft": lambda: flat(4, 20, FRAME_LEFT),
    "FrameRight": lambda: flat(4, 20, FRAME_RIGHT),
    "FrameBottom": lambda: flat(20, 4, FRAME_BOTTOM),
    "CaptionCloseButton": lambda: flat(25, 21, CLOSE_BUTTON),
    "CaptionButton": lambda: flat(25, 21, CAPTION_BUTTON),
    "CloseGlyph17": lambda: glyph("Close"),
    "MaxGlyph17": lambda: glyph("Max"),
    "MinGlyph17": lambda: glyph("Min"),
    "RestoreGlyph17": lambda: glyph("Restore"),
    "HelpGlyph17": lambda: glyph("Help"),
    "Button": push_button,
    "CheckBox13": check_box,
    "RadioButton13": radio_button,
    "GroupBox": group_box,
    "ScrollArrows": scroll_arrows,
    "ScrollThumbVert": lambda: flat(17, 12, THUMB_VERT),
    "ScrollThumbHorz": lambda: flat(12, 17, THUMB_HORZ),
    "ScrollTrackVert": lambda: flat(17, 8, TRACK_VERT),
    "ScrollTrackHorz": lambda: flat(8, 17, TRACK_HORZ),
    "ScrollGripperVert": lambda: flat(8, 8, GRIPPER_VERT),
    "ScrollGripperHorz": lambda: flat(8, 8, GRIPPER_HORZ),
    "SizeBox": size_box,
    "ComboButton": combo_button,
    "MenuCheck": menu_check,
    "MenuSubmenu": menu_submenu,
    "MenuSystemClose": lambda: flat(10, 10, MENU_SYSTEM["Close"]),
    "MenuSystemMaximize": lambda: flat(10, 10, MENU_SYSTEM["Maximize"]),
    "MenuSystemMinimize": lambda: flat(10, 10, MENU_SYSTEM["Minimize"]),
    "MenuSystemRestore": lambda: flat(10, 10, MENU_SYSTEM["Restore"]),
}
IMAGES.update({
    "SpinUp": lambda: spin("Up"),
    "SpinDown": lambda: spin("Down"),
    "SpinLeft": lambda: spin("Left"),
    "SpinRight": lambda: spin("Right"),
    "SpinGlyphUp": lambda: spin_glyph("Up"),
    "SpinGlyphDown": lambda: spin_glyph("Down"),
    "SpinGlyphLeft": lambda: spin_glyph("Left"),
    "SpinGlyphRight": lambda: spin_glyph("Right"),
    "TrackThumb": lambda: thumb(""),
    "TrackThumbBottom": lambda: thumb("Bottom"),
    "TrackThumbTop": lambda: thumb("Top"),
    "TrackThumbVert": lambda: thumb("Vert"),
    "TrackThumbLeft": lambda: thumb("Left"),
    "TrackThumbRight": lambda: thumb("Right"),
    "ToolbarButton": lambda: tool_bar_button("Button"),
    "ToolbarSplitButton": lambda: tool_bar_button("SplitButton"),
    "ToolbarSplitButtonDropDown": lambda: tool_bar_button("SplitButtonDropDown"),
    "ToolbarSeparator": tool_bar_separator,
})


# The other colour schemes repaint NormalBlue: the blue chrome (and the pale
# tints beside it) becomes grey, light and lightly blue-tinged for Silver,
# dark for Black; neutral colours and the warm or green accents (hot
# borders, close buttons, check marks) stay as they are.
SCHEMES = {
    # folder: (skin INI, display name, lightness exponent, tint kept)
    "Blue": ("NormalBlue.ini", "Blue", None, 0.0),
    "Silver": ("NormalSilver.ini", "Silver", 0.6, 0.15),
    "Black": ("NormalBlack.ini", "Black", 1.8, 0.08),
}


def recolor(color, exponent, tint):
    if exponent is None or color == MAGENTA:
        return color
    r, g, b = (c / 255.0 for c in color)
    high, low = max(r, g, b), min(r, g, b)
    chroma = high - low
    hue, _, _ = colorsys.rgb_to_hls(r, g, b)
    bluish = 0.45 <= hue <= 0.78
    if chroma < 12 / 255.0 or (chroma >= 60 / 255.0 and not bluish):
        return color
    lightness = 0.3 * r + 0.59 * g + 0.11 * b
    grey = 255.0 * lightness ** exponent
    return tuple(max(0, min(255, round(grey + tint * 255.0 * (c - lightness)))) for c in (r, g, b))


def recolor_strip(strip, exponent, tint):
    strip.pixels = [[recolor(px, exponent, tint) for px in row] for row in strip.pixels]
    return strip


COLOR_VALUE = re.compile(r"^(\s*\w+\s*=\s*)(\d+) (\d+) (\d+)(\s*)$")


def scheme_ini(folder, ini, display, exponent, tint):
    """The skin INI of another scheme: NormalBlue's with its colours and
    image folder changed."""
    with open(os.path.join(HERE, "NormalBlue.ini"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    out = []
    for line in lines:
        match = COLOR_VALUE.match(line)
        if match:
            color = recolor(tuple(int(match.group(i)) for i in (2, 3, 4)), exponent, tint)
            line = "%s%d %d %d%s" % ((match.group(1),) + color + (match.group(5),))
        else:
            line = line.replace("Blue\\", folder + "\\")
            line = line.replace("Normal Blue", "Normal " + display).replace("Blue look", display + " look")
        out.append(line)
        if line.startswith("Author"):
            out.append("; Made from NormalBlue.ini by draw_skin_images.py (do not edit by hand).")
    with open(os.path.join(HERE, ini), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def main():
    lines = [
        "// The skin images of every colour scheme, drawn by draw_skin_images.py",
        "// (do not edit by hand). Resource names are the INI's file names with",
        "// \".\" and \"\\\" turned into \"_\".",
        "",
        "LANGUAGE LANG_ENGLISH, SUBLANG_ENGLISH_US",
    ]
    for folder, (ini, display, exponent, tint) in SCHEMES.items():
        os.makedirs(os.path.join(HERE, folder), exist_ok=True)
        lines.append("")
        for name, draw in IMAGES.items():
            strip = recolor_strip(draw(), exponent, tint)
            write_png(os.path.join(HERE, folder, name + ".png"), strip.pixels)
            lines.append('%s_%s_PNG PNG "resources/skin/%s/%s.png"' % (folder.upper(), name.upper(), folder, name))
        if exponent is not None:
            scheme_ini(folder, ini, display, exponent, tint)
    with open(os.path.join(HERE, "skin_images.rc"), "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
