#pragma once
// Reading the marks of the tab demo's image set back from a canvas: the
// demo's glyphs are dark on light faces, each drawn in one colour.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "canvas.h"

inline int DemoLuminance(COLORREF clr)
{
    return (299 * GetRValue(clr) + 587 * GetGValue(clr) + 114 * GetBValue(clr)) / 1000;
}

// The pixels of the mark in a rectangle of the canvas: those of its
// darkest colour.
inline std::vector<POINT> MarkPixels(const Canvas& canvas, const RECT& rc)
{
    COLORREF clrMark = canvas.At(rc.left, rc.top);
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (DemoLuminance(canvas.At(x, y)) < DemoLuminance(clrMark))
                clrMark = canvas.At(x, y);
    std::vector<POINT> points;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (canvas.At(x, y) == clrMark)
                points.push_back({x, y});
    return points;
}

// Which way a solid arrow points: its tip is one pixel on the side it
// points to while the opposite side of its box is wider. 'U', 'D', 'L' or
// 'R', and '?' for no arrow or none that points one way alone.
inline char Direction(const std::vector<POINT>& points)
{
    if (points.empty())
        return '?';
    LONG left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const POINT& pt : points) {
        left = std::min(left, pt.x);
        right = std::max(right, pt.x);
        top = std::min(top, pt.y);
        bottom = std::max(bottom, pt.y);
    }
    int nTop = 0, nBottom = 0, nLeft = 0, nRight = 0;
    for (const POINT& pt : points) {
        nTop += pt.y == top;
        nBottom += pt.y == bottom;
        nLeft += pt.x == left;
        nRight += pt.x == right;
    }
    std::string ways;
    if (nBottom == 1 && nTop > 1)
        ways += 'D';
    if (nTop == 1 && nBottom > 1)
        ways += 'U';
    if (nRight == 1 && nLeft > 1)
        ways += 'R';
    if (nLeft == 1 && nRight > 1)
        ways += 'L';
    return ways.size() == 1 ? ways[0] : '?';
}
