#pragma once
// Margins given as they apply to a strip at the top (left at the start of
// the strip, right at its end, top at the outer edge, bottom at the edge
// facing the client area), applied for the strip's actual position.

#include "framework/GeometryTypes.h"
#include "toolkit/tabs/TabManagerTypes.h"

void KTKInflateRectOriented(CRect& rc, int l, int t, int r, int b, TabPosition position);
void KTKDeflateRectOriented(CRect& rc, int l, int t, int r, int b, TabPosition position);

inline void KTKInflateRectOriented(CRect& rc, const RECT& margin, TabPosition position)
{
    KTKInflateRectOriented(rc, margin.left, margin.top, margin.right, margin.bottom, position);
}

inline void KTKDeflateRectOriented(CRect& rc, const RECT& margin, TabPosition position)
{
    KTKDeflateRectOriented(rc, margin.left, margin.top, margin.right, margin.bottom, position);
}

inline BOOL KTKIsVerticalTabPosition(TabPosition position)
{
    return position == ktkTabPositionLeft || position == ktkTabPositionRight;
}
