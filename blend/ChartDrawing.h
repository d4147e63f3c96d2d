#pragma once
// Small drawing helpers shared by the blending pages' charts and views.

#include "framework/Gdi.h"
#include "framework/String.h"

// A value as decimal text.
inline CString DecimalText(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

// A line from (x1, y1) to (x2, y2) with the DC's current pen.
inline void DrawLine(CDC& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}
