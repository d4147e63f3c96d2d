/*
 * Does arithmetic on sizes, points and rectangles that go straight to and from Win32 calls. The
 * classes add no data and no virtual functions, so they keep the layout of their base structs, and
 * CRect can hand out its corners as CPoint references. CRect's operators lean on its named
 * methods: adding a point or size offsets, adding a rectangle pointer inflates, and the
 * intersection and union operators go through the Win32 functions. Swapped edges stay swapped
 * until NormalizeRect is called.
 */
#pragma once
// CSize, CPoint and CRect: the Win32 SIZE, POINT and RECT with MFC's members.
// All three start zeroed.

#include <windows.h>

#include <utility>

class CPoint;
class CRect;

class CSize : public tagSIZE {
public:
    CSize() : tagSIZE{0, 0} {}
    CSize(int x, int y) : tagSIZE{x, y} {}
    CSize(SIZE size) : tagSIZE(size) {}
    // Explicit, so that a point does not turn into a size unasked; CPoint's constructor from SIZE
    // is the same.
    explicit CSize(POINT point) : tagSIZE{point.x, point.y} {}

    bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(SIZE other) const { return !(*this == other); }
    void operator+=(SIZE other) { cx += other.cx; cy += other.cy; }
    void operator-=(SIZE other) { cx -= other.cx; cy -= other.cy; }
    CSize operator+(SIZE other) const { return CSize(cx + other.cx, cy + other.cy); }
    CSize operator-(SIZE other) const { return CSize(cx - other.cx, cy - other.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public tagPOINT {
public:
    CPoint() : tagPOINT{0, 0} {}
    CPoint(int x, int y) : tagPOINT{x, y} {}
    CPoint(POINT point) : tagPOINT(point) {}
    explicit CPoint(SIZE size) : tagPOINT{size.cx, size.cy} {}
    // The signed 16-bit x and y packed in a mouse message's LPARAM.
    explicit CPoint(LPARAM packed)
        : tagPOINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))}
    {
    }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT delta) { Offset(delta.x, delta.y); }
    void Offset(SIZE delta) { Offset(delta.cx, delta.cy); }
    void SetPoint(int newX, int newY) { x = newX; y = newY; }

    bool operator==(POINT other) const { return x == other.x && y == other.y; }
    bool operator!=(POINT other) const { return !(*this == other); }
    void operator+=(SIZE delta) { Offset(delta); }
    void operator-=(SIZE delta) { Offset(-delta.cx, -delta.cy); }
    void operator+=(POINT delta) { Offset(delta); }
    void operator-=(POINT delta) { Offset(-delta.x, -delta.y); }
    CPoint operator+(SIZE delta) const { return CPoint(x + delta.cx, y + delta.cy); }
    CPoint operator-(SIZE delta) const { return CPoint(x - delta.cx, y - delta.cy); }
    CPoint operator+(POINT delta) const { return CPoint(x + delta.x, y + delta.y); }
    // The distance between two points is a size: (10, 5) - (4, 2) gives (6, 3). Adding two points
    // gives a point.
    CSize operator-(POINT other) const { return CSize(x - other.x, y - other.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

class CRect : public tagRECT {
public:
    CRect() : tagRECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : tagRECT{l, t, r, b} {}
    CRect(const RECT& rect) : tagRECT(rect) {}
    CRect(LPCRECT rect) : tagRECT(*rect) {}
    // The right and bottom edges lie one past the last pixel: (10, 20) with size (30, 40) gives
    // {10, 20, 40, 60}, whose Width is 30.
    CRect(POINT topLeft, SIZE size) : tagRECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : tagRECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // References into the rectangle, as in MFC: writing moves that corner.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    // Relies on right and bottom lying next to each other in RECT, in the order of a POINT's x and
    // y.
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Halves are cut toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty: no area (width or height not positive). Null: all four zero.
    BOOL IsRectEmpty() const { return left >= right || top >= bottom; }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The right and bottom edges are outside.
    BOOL PtInRect(POINT point) const
    {
        // With swapped edges no point passes, so NormalizeRect comes first for a rectangle dragged
        // up or to the left.
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Assigns the RECT base, because assigning to the CRect would call operator=, which calls back
    // here without end.
    void CopyRect(LPCRECT source) { *static_cast<RECT*>(this) = *source; }
    BOOL EqualRect(LPCRECT other) const
    {
        return left == other->left && top == other->top && right == other->right && bottom == other->bottom;
    }

    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    void InflateRect(LPCRECT by) { InflateRect(by->left, by->top, by->right, by->bottom); }
    // The other inflate and deflate overloads end here. Each side moves on its own, so {10, 10,
    // 20, 20} inflated by (2, 3) becomes {8, 7, 22, 23}. Nothing stops the edges from crossing: a
    // width of 10 deflated by 6 becomes -2.
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT by) { InflateRect(-by->left, -by->top, -by->right, -by->bottom); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT delta) { OffsetRect(delta.x, delta.y); }
    void OffsetRect(SIZE delta) { OffsetRect(delta.cx, delta.cy); }

    void NormalizeRect()
    {
        // Each axis is put in order by itself: {30, 5, 10, 8} becomes {10, 5, 30, 8}.
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    // As the Win32 functions: no overlap gives an all-zero rectangle and
    // FALSE; an empty operand of a union is ignored.
    // Either operand may be this rectangle.
    BOOL IntersectRect(LPCRECT a, LPCRECT b)
    {
        // Copied first, so that writing the result into this rectangle cannot change an operand
        // during the call.
        const RECT first = *a, second = *b;
        return ::IntersectRect(this, &first, &second);
    }
    BOOL UnionRect(LPCRECT a, LPCRECT b)
    {
        const RECT first = *a, second = *b;
        // The union is the smallest rectangle around both, gap included: {0, 0, 10, 10} and {20,
        // 20, 30, 30} give {0, 0, 30, 30}.
        return ::UnionRect(this, &first, &second);
    }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    CRect& operator=(const RECT& other) { CopyRect(&other); return *this; }
    bool operator==(const RECT& other) const { return EqualRect(&other); }
    bool operator!=(const RECT& other) const { return !EqualRect(&other); }
    void operator+=(POINT delta) { OffsetRect(delta); }
    void operator+=(SIZE delta) { OffsetRect(delta); }
    // The pointed-to rectangle holds four amounts, one for each side, and is not a position or an
    // area to add.
    void operator+=(LPCRECT by) { InflateRect(by); }
    void operator-=(POINT delta) { OffsetRect(-delta.x, -delta.y); }
    void operator-=(SIZE delta) { OffsetRect(-delta.cx, -delta.cy); }
    void operator-=(LPCRECT by) { DeflateRect(by); }
    void operator&=(const RECT& other) { IntersectRect(this, &other); }
    // Starting from a default CRect, repeated use gathers the bounds of several rectangles.
    void operator|=(const RECT& other) { UnionRect(this, &other); }
    CRect operator+(POINT delta) const { CRect r(*this); r.OffsetRect(delta); return r; }
    CRect operator-(POINT delta) const { CRect r(*this); r.OffsetRect(-delta.x, -delta.y); return r; }
    CRect operator+(SIZE delta) const { CRect r(*this); r.OffsetRect(delta); return r; }
    CRect operator-(SIZE delta) const { CRect r(*this); r.OffsetRect(-delta.cx, -delta.cy); return r; }
    CRect operator&(const RECT& other) const { CRect r; r.IntersectRect(this, &other); return r; }
    CRect operator|(const RECT& other) const { CRect r; r.UnionRect(this, &other); return r; }
};
