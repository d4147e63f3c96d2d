#!/usr/bin/env python3
"""Draws the tab demo's resource image set: the pictures the image-set looks
read, with the names, sizes and state slices of the tests' set
(tests/tabs/images; the gallery's up and down buttons are as high as the
look draws them), drawn to be read: light blue faces with dark text,
warm highlights that tell hot, pressed and checked apart, caption buttons
with their glyphs. Slices are stacked vertically, each state in the slice
the look reads for it; a picture the look draws its own glyph over carries
none. Every picture has an alpha channel, clear where it is not drawn (some
painters use no key colour). Run from anywhere; it writes beside itself.

    python3 tests/tabs/demo_images/make_demo_image_set.py
"""

import os
import struct
import zlib

KEY = (255, 0, 255)
CLEAR = (0, 0, 0, 0)

# The scheme: frame and face blues, the dark blue of texts and glyphs, and
# the warm highlights of the states.
FRAME_DARK = (59, 90, 130)
FACE_LIGHT = (227, 239, 255)
FACE = (213, 228, 246)
FACE_DARK = (191, 213, 240)
EDGE = (141, 178, 227)
GLYPH = (21, 66, 139)
GLYPH_HOT = (10, 40, 100)
GREY = (150, 160, 175)
WHITE = (255, 255, 255)

# A state's box: border, top and bottom of the fill.
STATES = {
    "normal": ((171, 194, 224), (250, 252, 255), (221, 234, 250)),
    "hot": ((221, 189, 99), (255, 250, 220), (255, 225, 140)),
    "pressed": ((194, 118, 43), (255, 205, 140), (251, 160, 70)),
    "checked": ((194, 138, 48), (255, 228, 175), (255, 196, 110)),
    "checkedhot": ((194, 118, 43), (255, 214, 150), (255, 180, 90)),
    "other": ((196, 210, 230), (245, 249, 255), (230, 238, 250)),
    "disabled": ((200, 205, 212), (246, 247, 249), (234, 236, 240)),
    "selected": (EDGE, WHITE, (223, 236, 252)),
    "selectedhot": ((225, 180, 90), WHITE, (223, 236, 252)),
    "focused": ((230, 150, 50), WHITE, (223, 236, 252)),
}


def blend(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def canvas(width, height, fill=KEY):
    return [[fill] * width for _ in range(height)]


def gradient(width, height, top, bottom):
    return [[blend(top, bottom, y / max(1, height - 1))] * width for y in range(height)]


def box(width, height, state, round_corners=True, open_bottom=False):
    """A framed state box: a vertical gradient inside a one-pixel border, a
    white line inside its top, and corner pixels left to the key colour."""
    if state is None:
        return canvas(width, height)
    border, top, bottom = STATES[state] if isinstance(state, str) else state
    rows = gradient(width, height, top, bottom)
    for y in range(height):
        for x in range(width):
            edge = x in (0, width - 1) or y == 0 or (y == height - 1 and not open_bottom)
            if edge:
                rows[y][x] = border
    for x in range(1, width - 1):
        if height > 3:
            rows[1][x] = blend(rows[1][x], WHITE, 0.6)
    if round_corners:
        rows[0][0] = rows[0][width - 1] = KEY
        if not open_bottom:
            rows[height - 1][0] = rows[height - 1][width - 1] = KEY
    return rows


def stack(*slices):
    rows = []
    for part in slices:
        rows += part
    return rows


def plot(rows, points, colour):
    for x, y in points:
        if 0 <= y < len(rows) and 0 <= x < len(rows[0]):
            rows[y][x] = colour


def line(x0, y0, x1, y1):
    points = []
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        points.append((round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps)))
    return points


def thick(points, dx=1, dy=0):
    return points + [(x + dx, y + dy) for x, y in points]


def rect_points(x0, y0, x1, y1):
    return [(x, y) for y in range(y0, y1) for x in range(x0, x1)]


# Glyphs, drawn into a square of the size, centred.

def cross(size):
    m = max(2, size // 4)
    return thick(line(m, m, size - 1 - m, size - 1 - m)) + thick(line(m, size - 1 - m, size - 1 - m, m))


def minimize(size):
    m = max(2, size // 4)
    y = size - 1 - m
    return rect_points(m, y - 1, size - m, y + 1)


def maximize(size):
    m = max(2, size // 4)
    frame = rect_points(m, m, size - m, m + 2)
    frame += [(x, size - 1 - m) for x in range(m, size - m)]
    frame += [(m, y) for y in range(m, size - m)] + [(size - 1 - m, y) for y in range(m, size - m)]
    return frame


def restore(size):
    m = max(2, size // 4)
    s = size - 2 * m - 2
    back = [(x + 2, y - 2) for x, y in maximize_box(m, m + 2, s)]
    front = maximize_box(m, m + 2, s)
    inside = set(rect_points(m, m + 2, m + s, m + 2 + s))
    return [p for p in back if p not in inside] + front


def maximize_box(x0, y0, s):
    points = rect_points(x0, y0, x0 + s, y0 + 2)
    points += [(x, y0 + s - 1) for x in range(x0, x0 + s)]
    points += [(x0, y) for y in range(y0, y0 + s)] + [(x0 + s - 1, y) for y in range(y0, y0 + s)]
    return points


def arrow(size, direction):
    """A small solid triangle pointing the way: its one-pixel tip on the
    side it points to, its widest line on the other."""
    points = []
    half = max(2, size // 3)
    cx, cy = size // 2, size // 2
    for i in range(half):
        for j in range(-i, i + 1):
            # Line i is 2 i + 1 long and lies i lines back from the tip.
            if direction == "down":
                points.append((cx + j, cy + half // 2 - i))
            elif direction == "up":
                points.append((cx + j, cy - half // 2 + i))
            elif direction == "right":
                points.append((cx + half // 2 - i, cy + j))
            else:
                points.append((cx - half // 2 + i, cy + j))
    return points


def glyph_image(size, shape, colours):
    """One slice per colour: the shape on the key colour."""
    return glyph_image_sized(size, size, lambda width, height: shape(size), colours)


def glyph_image_sized(width, height, shape, colours):
    """One width by height slice per colour: the shape on the key colour."""
    rows = []
    for colour in colours:
        part = canvas(width, height)
        plot(part, shape(width, height), colour)
        rows += part
    return rows


def glyph_on(part, points, colour, dx=0, dy=0):
    plot(part, [(x + dx, y + dy) for x, y in points], colour)
    return part


def centred(points, size, width, height):
    return [(x + (width - size) // 2, y + (height - size) // 2) for x, y in points]


# Caption-button glyphs: normal, hot, pressed, disabled, inactive.
CAPTION_GLYPHS = [GLYPH, GLYPH_HOT, WHITE, (170, 180, 195), (110, 125, 145)]
# Arrows and marks: normal, active, pressed, disabled.
MARK_STATES = [GLYPH, GLYPH_HOT, GLYPH_HOT, (160, 170, 185)]


def caption_glyphs(shape):
    return {size: glyph_image(size, shape, CAPTION_GLYPHS) for size in (13, 17, 23)}


def button_states(width, height, states, glyph=None, glyph_colours=None, **options):
    rows = []
    for i, state in enumerate(states):
        part = box(width, height, state, **options)
        if glyph:
            colour = glyph_colours[i] if glyph_colours else GLYPH
            glyph_on(part, glyph(width, height), colour)
        rows += part
    return rows


def arrow_glyph(direction, size=7):
    return lambda width, height: centred(arrow(size, direction), size, width, height)


def separator(width, height, dark, light):
    rows = canvas(width, height)
    for y in range(height):
        rows[y][0] = dark
        if width > 1:
            rows[y][1] = light
    return rows


def check_mark(size):
    m = size // 4
    return thick(line(m, size // 2, size // 2 - 1, size - 1 - m), 0, 1) + thick(
        line(size // 2 - 1, size - 1 - m, size - 1 - m, m), 0, 1)


def submenu_arrow():
    """The arrow of an item that opens a submenu: columns 7, 5, 3 and 1
    high pointing right, in a box 6 wide and 9 high."""
    return [(x + 1, y) for x in range(4) for y in range(1 + x, 8 - x)]


def launcher(width, height):
    """A group's dialog launcher: a corner with an arrow running out of it
    to the lower right, in an 8 by 8 square."""
    corner = [(x, 0) for x in range(6)] + [(0, y) for y in range(1, 6)]
    stroke = line(2, 2, 5, 5)
    head = [(6, y) for y in range(3, 7)] + [(x, 6) for x in range(3, 6)] + [(5, 4), (4, 5)]
    return centred(corner + stroke + head, 8, width, height)


def drop_arrow(width, height):
    """The arrow under a caption that opens a popup: 5, 3 and 1 pixels wide,
    below an empty line."""
    return [(x, 1 + r) for r in range(3) for x in range(r, 5 - r)]


def check_boxes(size, groups, round_box=False):
    """Groups of four states (normal, hot, pressed, disabled), each group a
    mark (None, "check", "dot", "square")."""
    rows = []
    faces = ["normal", "hot", "pressed", "disabled"]
    for mark in groups:
        for i, face in enumerate(faces):
            part = box(size, size, face)
            if round_box:
                for x, y in [(0, 1), (1, 0), (size - 2, 0), (size - 1, 1), (0, size - 2), (1, size - 1),
                             (size - 2, size - 1), (size - 1, size - 2)]:
                    part[y][x] = KEY
            colour = MARK_STATES[i]
            if mark == "check":
                plot(part, check_mark(size), colour)
            elif mark == "dot":
                plot(part, rect_points(size // 2 - 2, size // 2 - 2, size // 2 + 2, size // 2 + 2), colour)
            elif mark == "square":
                plot(part, rect_points(3, 3, size - 3, size - 3), colour)
            rows += part
    return rows


def orb(size, centre_colours):
    """The round system button: a blue orb with a light rim, outside clear."""
    rows = []
    for top, bottom in centre_colours:
        part = canvas(size, size, CLEAR)
        r = size / 2 - 0.5
        for y in range(size):
            for x in range(size):
                d = ((x - r) ** 2 + (y - r) ** 2) ** 0.5
                if d <= r:
                    colour = blend(top, bottom, y / size)
                    if d > r - 1.5:
                        colour = FRAME_DARK
                    elif d > r - 3:
                        colour = blend(colour, WHITE, 0.5)
                    part[y][x] = colour + (255,)
        rows += part
    return rows


def with_alpha(rows):
    return [[CLEAR if pixel == KEY else pixel + (255,) if len(pixel) == 3 else pixel for pixel in row]
            for row in rows]


def quartered(width, height, states):
    """Status-bar switches: each state four looks side by side (first,
    middle, last, single), rounded on their outer ends."""
    rows = []
    for state in states:
        parts = []
        for quarter in range(4):
            part = box(width, height, state, round_corners=False)
            if state is not None:
                if quarter in (0, 3):
                    part[0][0] = part[height - 1][0] = KEY
                if quarter in (2, 3):
                    part[0][width - 1] = part[height - 1][width - 1] = KEY
            parts.append(part)
        rows += [sum((part[y] for part in parts), []) for y in range(height)]
    return rows


def slanted_tab(width, height, state, slant):
    rows = box(width, height, state, open_bottom=True)
    for y, row in enumerate(rows):
        edge = width - slant // 2 + (y * (slant // 2)) // (2 * height)
        for x in range(edge, width):
            row[x] = KEY
        if edge - 1 >= 0 and state is not None:
            row[edge - 1] = STATES[state][0]
    return rows


def progress_chunk(width, height, end_width):
    rows = gradient(width, height, (190, 240, 170), (60, 170, 60))
    for row in rows:
        for x in range(width - end_width, width):
            row[x] = blend(row[x], WHITE, 0.5)
    return rows


def thumb(width, height, states):
    rows = []
    for state in states:
        part = box(width, height, state)
        tip = height - 4
        for y in range(tip, height):
            inset = y - tip + 1
            for x in range(0, inset):
                part[y][x] = KEY
                part[y][width - 1 - x] = KEY
        rows += part
    return rows


def gripper(size, states):
    rows = []
    for colour in states:
        part = canvas(size, size)
        for y in range(1, size - 1, 2):
            plot(part, [(x, y) for x in range(1, size - 1)], colour)
        rows += part
    return rows


def status_gripper(size):
    rows = canvas(size, size)
    for y in range(size):
        for x in range(size):
            if (x + y) >= size - 1 and x % 3 == 1 and y % 3 == 1:
                rows[y][x] = GLYPH
    return rows


def zoom_button(size, sign):
    rows = []
    for state in ("normal", "hot", "pressed"):
        part = box(size, size, state)
        m = size // 2
        plot(part, rect_points(3, m - 1, size - 3, m + 1), GLYPH)
        if sign == "+":
            plot(part, rect_points(m - 1, 3, m + 1, size - 3), GLYPH)
        rows += part
    return rows


def frame_caption(width, height, active):
    top, bottom = ((227, 239, 255), (191, 219, 255)) if active else ((240, 244, 250), (218, 226, 238))
    rows = gradient(width, height, top, bottom)
    for x in range(width):
        rows[0][x] = FRAME_DARK if active else (140, 150, 165)
        rows[1][x] = blend(rows[1][x], WHITE, 0.7)
    return rows


def frame_corner(size, active, right):
    rows = canvas(size, size)
    border = FRAME_DARK if active else (140, 150, 165)
    face = (191, 219, 255) if active else (218, 226, 238)
    for y in range(size):
        for x in range(size):
            xx = size - 1 - x if right else x
            d = xx + (size - 1 - y)
            if d >= 2:
                rows[y][x] = face
            if xx == 0 or y == size - 1:
                rows[y][x] = border
    for x, y in [(0, size - 1), (0, size - 2), (1, size - 1)]:
        rows[y][size - 1 - x if right else x] = KEY
    return rows


def simple(width, height, state):
    return box(width, height, state, round_corners=False)


# A group's frame and its caption strip: normal, highlighted.
GROUP_CLIENT = stack(box(20, 20, ((180, 200, 228), (245, 249, 255), (222, 235, 251))),
                     box(20, 20, ((160, 185, 220), WHITE, (232, 242, 253))))
GROUP_CAPTION = stack(box(20, 20, ((180, 200, 228), (200, 219, 243), (187, 209, 238))),
                      box(20, 20, ((160, 185, 220), (212, 228, 248), (198, 218, 243))))

IMAGES = {
    # Tabs: the ribbon's and the Office 2007 strip's (neither, hot, pressed,
    # selected, selected hot, selected focused), the Access strip's
    # (normal, hot, selected, selected hot) and the page under them.
    "RIBBONTAB": button_states(20, 20, [None, "other", "hot", "selected", "selectedhot", "focused"],
                               open_bottom=True),
    "ACCESSTAB": stack(*[slanted_tab(32, 24, s, 22) for s in ("normal", "hot", "selected", "selectedhot")]),
    "TABCONTROLPAGE": simple(20, 20, "selected"),
    # Tool-bar buttons: hot, pressed, checked, checked and hot.
    "TOOLBARBUTTONS22": button_states(20, 20, ["hot", "pressed", "checked", "checkedhot"]),
    "TOOLBARBUTTONS50": button_states(20, 20, ["hot", "pressed", "checked", "checkedhot"]),
    # Menus: the highlight, its disabled form, the checked item's box and
    # its mark (check and bullet, enabled and disabled), the popup's frame.
    "MENUSELECTEDITEM22": box(20, 20, "hot"),
    "MENUSELECTEDITEM54": box(20, 20, "hot"),
    "MENUSELECTEDDISABLEDITEM22": box(20, 20, "disabled"),
    "MENUSELECTEDDISABLEDITEM54": box(20, 20, "disabled"),
    "MENUCHECKEDITEM": button_states(20, 20, ["checked", "disabled"]),
    "MENUCHECKEDITEMMARK": stack(glyph_image(8, check_mark, [GLYPH, GREY]),
                                 glyph_image(8, lambda s: rect_points(2, 2, 6, 6), [GLYPH, GREY])),
    "POPUPBARFRAME": box(20, 20, ((134, 150, 175), WHITE, (250, 251, 253)), round_corners=False),
    "TOOLBARFACEHORIZONTAL": box(20, 20, (EDGE, FACE_LIGHT, FACE_DARK)),
    "TOOLBARFACEVERTICAL": box(20, 20, (EDGE, FACE_LIGHT, FACE_DARK)),
    # Split buttons, in the slices the look reads: the button part (hot,
    # pressed, checked, checked and hot, a slice no state reads, and hot
    # beside a hot arrow, which an open or disabled keyboard-selected one
    # shows too) and the arrow part (hot, a slice no state reads, open or
    # checked, another slice no state reads, hot beside), without the
    # arrow the look draws. Those of a grouped row have their idle face
    # first.
    "TOOLBARBUTTONSSPLIT22": button_states(20, 20, ["hot", "pressed", "checked", "checkedhot", "checkedhot", "other"]),
    "TOOLBARBUTTONSSPLITDROPDOWN22": button_states(12, 20, ["hot", "pressed", "checked", "checked", "other"]),
    "TOOLBARBUTTONSSPECIALSPLITLEFT": button_states(20, 20, ["normal", "hot", "pressed", "checked", "checkedhot",
                                                             "checkedhot", "other"]),
    "TOOLBARBUTTONSSPECIALSPLITCENTER": button_states(20, 20, ["normal", "hot", "pressed", "checked", "checkedhot",
                                                               "checkedhot", "other"]),
    "TOOLBARBUTTONSSPECIALSPLITDROPDOWNRIGHT": button_states(12, 20, ["normal", "hot", "pressed", "checked",
                                                                      "checked", "other"]),
    "TOOLBARBUTTONSSPECIALSPLITDROPDOWNCENTER": button_states(12, 20, ["normal", "hot", "pressed", "checked",
                                                                       "checked", "other"]),
    # Check boxes (clear, checked, mixed) and radio buttons (clear, chosen),
    # each normal, hot, pressed, disabled.
    "TOOLBARBUTTONCHECKBOX": check_boxes(13, [None, "check", "square"]),
    "TOOLBARBUTTONRADIOBUTTON": check_boxes(13, [None, "dot"], round_box=True),
    # Split menu items: nothing, hot beside, hot; the arrow part (nothing,
    # hot, open) with the arrow of a submenu, as wide and high as the look
    # draws it beside the demo's split item (a stretched slice would
    # double lines of its arrow).
    "MENUSPLITITEM": button_states(20, 20, [None, "other", "hot"]),
    "MENUSPLITDROPDOWN": button_states(26, 40, [None, "hot", "pressed"],
                                       lambda w, h: [(x + (w - 6) // 2, y + (h - 9) // 2) for x, y in submenu_arrow()],
                                       [GLYPH, GLYPH_HOT, GLYPH_HOT]),
    "MENUPOPUPGLYPH": stack(*[glyph_on(canvas(6, 9), submenu_arrow(), colour) for colour in (GLYPH, GREY)]),
    # The bar's expand button (normal, hot, open), without the arrow the
    # look draws over it.
    "TOOLBAREXPANDBUTTONHORIZONTAL": button_states(12, 20, ["normal", "hot", "pressed"]),
    "TOOLBAREXPANDBUTTONVERTICAL": button_states(20, 12, ["normal", "hot", "pressed"]),
    # A combo box's button (normal, hot, focused or keyboard-selected, open,
    # disabled) and a spin edit's halves (up, then down: normal, hot beside,
    # hot, pressed, disabled), without the arrows the look draws over them;
    # the spin's small arrows (up, down, left, right: normal, in a hot box,
    # hot or pressed, disabled).
    "TOOLBARBUTTONSCOMBODROPDOWN": button_states(14, 20, ["normal", "hot", "focused", "pressed", "disabled"]),
    "TOOLBARBUTTONSPINARROWSVERTICAL": button_states(17, 10, ["normal", "other", "hot", "pressed", "disabled"] * 2),
    "TOOLBARBUTTONSPINARROWGLYPHS": stack(*[glyph_image_sized(7, 5, lambda w, h, d=d: centred(arrow(9, d), 9, w, h),
                                                              MARK_STATES) for d in ("up", "down", "left", "right")]),
    # The status bar: its separator, the divider between its light and dark
    # parts, the gripper, the parts' faces (also the frame's edges beside
    # it) and the switches (normal, checked, pressed, hot, checked and hot,
    # disabled).
    "STATUSBARSEPARATOR": separator(2, 20, (150, 175, 210), WHITE),
    "STATUSBARDEVIDER": stack(gradient(5, 20, (200, 220, 245), (170, 195, 230))),
    "STATUSBARGRIPPER": status_gripper(10),
    "STATUSBARLIGHT": gradient(4, 20, (232, 241, 253), (205, 223, 246)),
    "STATUSBARDARK": gradient(4, 20, (214, 229, 249), (186, 208, 238)),
    # The ribbon: the group row, group frames (normal, highlighted) and
    # their caption strips, the same on a context's tab, whose row takes
    # the tint of the orange context's collapsed group button (its popups
    # draw that row too, as those of other tabs draw theirs), grouped
    # button runs (normal, hot, pressed, checked, checked and hot), the
    # system buttons (normal, hot, pressed), the context tabs, the file
    # button, the quick-access area and buttons.
    "RIBBONGROUPS": box(20, 20, (EDGE, (232, 241, 253), (205, 223, 246))),
    "RIBBONGROUPCLIENT": GROUP_CLIENT,
    "RIBBONGROUPCAPTION": GROUP_CAPTION,
    "CONTEXTTABORANGECLIENT": box(20, 20, ((225, 165, 105), (254, 245, 236), (250, 228, 205))),
    "CONTEXTTABGROUPCLIENT": GROUP_CLIENT,
    "CONTEXTTABGROUPCAPTION": GROUP_CAPTION,
    "TOOLBARBUTTONSSPECIALSINGLE": button_states(12, 12, ["normal", "hot", "pressed", "checked", "checkedhot"]),
    "TOOLBARBUTTONSSPECIALLEFT": button_states(12, 12, ["normal", "hot", "pressed", "checked", "checkedhot"]),
    "TOOLBARBUTTONSSPECIALRIGHT": button_states(12, 12, ["normal", "hot", "pressed", "checked", "checkedhot"]),
    "TOOLBARBUTTONSSPECIALCENTER": button_states(12, 12, ["normal", "hot", "pressed", "checked", "checkedhot"],
                                                 round_corners=False),
    "CONTEXTTABBLUE": stack(*[box(20, 14, s, open_bottom=True) for s in (
        ((120, 160, 215), (225, 235, 252), (200, 220, 250)), "other", ((120, 160, 215), WHITE, (215, 230, 252)),
        "selected", "selectedhot")]),
    "CONTEXTTABGREEN": stack(*[box(20, 14, s, open_bottom=True) for s in (
        ((110, 170, 110), (230, 245, 225), (205, 235, 195)), ((110, 170, 110), WHITE, (220, 242, 212)),
        ((90, 150, 90), WHITE, (225, 245, 218)))]),
    "FILEBUTTON": button_states(20, 20, [((40, 80, 150), (80, 130, 210), (40, 90, 170)),
                                         ((40, 80, 150), (110, 160, 235), (60, 115, 200)),
                                         ((30, 60, 120), (50, 95, 170), (30, 70, 140))]),
    "FILEBUTTONSEVEN": button_states(20, 20, [((40, 80, 150), (80, 130, 210), (40, 90, 170)),
                                              ((40, 80, 150), (110, 160, 235), (60, 115, 200)),
                                              ((30, 60, 120), (50, 95, 170), (30, 70, 140)),
                                              ((40, 80, 150), (95, 145, 220), (50, 100, 185)),
                                              ((30, 60, 120), (60, 105, 180), (35, 80, 150)),
                                              ((130, 140, 160), (190, 198, 210), (160, 170, 185)),
                                              ((40, 80, 150), (80, 130, 210), (40, 90, 170))]),
    "RIBBONQUICKACCESSAREA": box(34, 20, ((150, 180, 220), (236, 244, 255), (210, 226, 248))),
    "RIBBONQUICKACCESSBUTTON": button_states(12, 20, [None, "hot", "pressed", "other", None],
                                             arrow_glyph("down", 5), [GLYPH, GLYPH_HOT, GLYPH_HOT, GLYPH, GREY]),
    "RIBBONQUICKACCESSMORE": button_states(12, 20, [None, "hot", "pressed", "other"],
                                           lambda w, h: centred([(x, y) for x, y in arrow(5, "right")] +
                                                                [(x + 3, y) for x, y in arrow(5, "right")], 7, w, h)),
    "SYSTEMICONSEPARATOR": separator(2, 16, (150, 175, 210), WHITE),
    # A group's dialog launcher (normal, hot, pressed, disabled), a
    # collapsed group's button (normal, hot, open; on the orange context's
    # tab tinted orange) and the arrow under a caption that opens a popup
    # (normal, hot, pressed, disabled).
    "RIBBONOPTIONBUTTON": button_states(15, 14, [None, "hot", "pressed", None], launcher,
                                        [GLYPH, GLYPH_HOT, GLYPH_HOT, GREY]),
    "RIBBONGROUPBUTTON": button_states(20, 24, [((160, 185, 220), (245, 249, 255), (222, 235, 251)), "hot",
                                                "pressed"]),
    "CONTEXTTABORANGEGROUPBUTTON": button_states(20, 24, [((225, 165, 105), (255, 248, 240), (253, 230, 205)),
                                                          "hot", "pressed"]),
    "TOOLBARBUTTONDROPDOWNGLYPH": glyph_image_sized(5, 4, drop_arrow, MARK_STATES),
    # The group row's scroll buttons (normal, hot, pressed) and their
    # arrows, drawn apart at their own size.
    "RIBBONGROUPSSCROLLLEFT": button_states(13, 24, ["normal", "hot", "pressed"]),
    "RIBBONGROUPSSCROLLRIGHT": button_states(13, 24, ["normal", "hot", "pressed"]),
    "RIBBONGROUPSSCROLLLEFTGLYPH": glyph_image_sized(5, 7, lambda w, h: centred(arrow(9, "left"), 9, w, h),
                                                     [GLYPH, GLYPH_HOT, GLYPH_HOT]),
    "RIBBONGROUPSSCROLLRIGHTGLYPH": glyph_image_sized(5, 7, lambda w, h: centred(arrow(9, "right"), 9, w, h),
                                                      [GLYPH, GLYPH_HOT, GLYPH_HOT]),
    # The system menu's frame and its bottom-row buttons (normal, selected).
    "RIBBONSYSTEMMENU": box(60, 60, ((120, 150, 195), (233, 241, 252), (214, 228, 247))),
    "RIBBONSYSTEMMENUBUTTON": button_states(20, 20, ["normal", "hot"]),
    # The frame: caption pictures (active, inactive), bottom corners, the
    # caption buttons' backgrounds (hot, pressed) and their glyphs.
    "FRAMETOPLEFT": stack(frame_caption(8, 30, True), frame_caption(8, 30, False)),
    "FRAMETOPRIGHT": stack(frame_caption(8, 30, True), frame_caption(8, 30, False)),
    "FRAMETOPCENTER": stack(frame_caption(10, 30, True), frame_caption(10, 30, False)),
    "FRAMEBOTTOMLEFT": stack(frame_corner(6, True, False), frame_corner(6, False, False)),
    "FRAMEBOTTOMRIGHT": stack(frame_corner(6, True, True), frame_corner(6, False, True)),
    "FRAMECAPTIONBUTTON": button_states(20, 20, ["hot", "pressed"]),
    # The resource look: the workspace's corner, the gallery's buttons
    # (normal, another part hot, hot, pressed, disabled), its scroll bars'
    # glyphs, backgrounds (plain, pressed page), arrow buttons, thumbs and
    # grippers, the zoom slider and the progress bar.
    "WORKSPACETOPLEFT": gradient(30, 12, (205, 223, 246), (190, 212, 240)),
    # The gallery's up and down buttons are as high as the look draws them
    # (21 and 19): a stretched slice would double or drop a line of its arrow.
    "CONTROLGALLERYUP": button_states(15, 21, ["normal", "other", "hot", "pressed", "disabled"],
                                      arrow_glyph("up", 7), [GLYPH, GLYPH, GLYPH_HOT, GLYPH_HOT, GREY]),
    "CONTROLGALLERYDOWN": button_states(15, 19, ["normal", "other", "hot", "pressed", "disabled"],
                                        arrow_glyph("down", 7), [GLYPH, GLYPH, GLYPH_HOT, GLYPH_HOT, GREY]),
    "CONTROLGALLERYPOPUP": button_states(15, 20, ["normal", "other", "hot", "pressed", "disabled"],
                                         lambda w, h: centred(rect_points(1, 0, 6, 1) +
                                                              [(x, y + 2) for x, y in arrow(7, "down")], 7, w, h),
                                         [GLYPH, GLYPH, GLYPH_HOT, GLYPH_HOT, GREY]),
    "CONTROLGALLERYSCROLLARROWGLYPHS": stack(*[glyph_image(9, lambda s, d=d: arrow(s, d), MARK_STATES)
                                              for d in ("up", "down", "left", "right")]),
    "CONTROLGALLERYSCROLLVERTICALLIGHT": stack(simple(17, 20, ((200, 215, 235), (240, 245, 252), (230, 238, 250))),
                                               simple(17, 20, ((200, 215, 235), (215, 228, 246), (205, 220, 242)))),
    "CONTROLGALLERYSCROLLVERTICALDARK": stack(simple(17, 20, ((170, 190, 220), (222, 232, 246), (210, 224, 242))),
                                              simple(17, 20, ((170, 190, 220), (200, 215, 238), (190, 208, 234)))),
    "CONTROLGALLERYSCROLLHORIZONTALLIGHT": stack(
        simple(20, 17, ((200, 215, 235), (240, 245, 252), (230, 238, 250))),
        simple(20, 17, ((200, 215, 235), (215, 228, 246), (205, 220, 242)))),
    "CONTROLGALLERYSCROLLARROWSVERTICALLIGHT": button_states(15, 15, [None, "other", "hot", "pressed"]),
    "CONTROLGALLERYSCROLLARROWSVERTICALDARK": button_states(15, 15, ["other", "normal", "hot", "pressed"]),
    "CONTROLGALLERYSCROLLARROWSHORIZONTALLIGHT": button_states(15, 15, [None, "other", "hot", "pressed"]),
    "CONTROLGALLERYSCROLLTHUMBVERTICAL": button_states(15, 15, ["normal", "hot", "pressed"]),
    "CONTROLGALLERYSCROLLTHUMBHORIZONTAL": button_states(15, 15, ["normal", "hot", "pressed"]),
    "CONTROLGALLERYSCROLLTHUMBGRIPPERVERTICAL": gripper(8, [GREY, GLYPH, GLYPH_HOT]),
    "CONTROLGALLERYSCROLLTHUMBGRIPPERHORIZONTAL": stack(
        *[[list(column) for column in zip(*part)] for part in
          [gripper(8, [colour]) for colour in (GREY, GLYPH, GLYPH_HOT)]]),
    "SLIDERUP": zoom_button(14, "-"),
    "SLIDERDOWN": zoom_button(14, "+"),
    "SLIDERTRACK": stack([[(120, 140, 170)] * 20, [(120, 140, 170)] * 20, [WHITE] * 20, [WHITE] * 20]),
    "SLIDERTICK": stack([[KEY, GLYPH, KEY]] * 7),
    "SLIDERTHUMB": thumb(9, 15, ["normal", "hot", "pressed"]),
    "PROGRESSTRACK": box(20, 12, ((140, 160, 190), (235, 240, 247), (250, 252, 255)), round_corners=False),
    "PROGRESSCHUNK": progress_chunk(20, 8, 4),
    # The message bar's close button: normal, hot, pressed, disabled,
    # inactive.
    "FRAMECAPTIONCLOSE17": glyph_image(17, cross, CAPTION_GLYPHS),
    "STATUSBARSWITCHES": quartered(12, 20, [None, "checked", "pressed", "hot", "checkedhot", None]),
}

# The caption buttons' glyphs in their three sizes (the tests' set has only
# the minimise glyphs; the frame draws a button without its glyph as its
# background alone).
for part, shape in (("CLOSE", cross), ("MINIMIZE", minimize), ("MAXIMIZE", maximize), ("RESTORE", restore)):
    for size, rows in caption_glyphs(shape).items():
        IMAGES["FRAMECAPTION%s%d" % (part, size)] = rows


ORBS = {
    "FRAMESYSTEMBUTTON": 40,
    "FRAMESYSTEMBUTTON52": 52,
}
ORB_STATES = [((130, 175, 235), (40, 90, 170)), ((170, 205, 250), (70, 125, 210)), ((90, 130, 195), (25, 60, 125))]


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)
    colour_type = 6 if len(rows[0][0]) == 4 else 2
    header = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    folder = os.path.dirname(os.path.abspath(__file__))
    images = dict(IMAGES)
    for name, size in ORBS.items():
        images[name] = orb(size, ORB_STATES)
    for name, rows in images.items():
        # Some painters draw without the key colour: every picture carries
        # an alpha channel, and what lies outside it is clear.
        rows = with_alpha(rows)
        with open(os.path.join(folder, name.lower() + ".png"), "wb") as out:
            out.write(png(rows))


if __name__ == "__main__":
    main()
