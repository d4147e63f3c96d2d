#pragma once
// The rectangles a bar's tip hit test gives the tool at a point.

#include <windows.h>

#include <cstdlib>

#include "framework/GeometryTypes.h"
#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/foundation/ToolTipHelpers.h"

struct ToolRects {
    CRect rcTool;
    // The area the long record says the tool belongs to.
    CRect rcReference;
};

// In a record of that size; lParam points to an extra record whenever the
// size holds it, though only the long record's is one. Empty when no tool is
// found.
inline ToolRects ToolRectsAt(const CKTKCommandBar* pBar, CPoint point, UINT cbRecord)
{
    KTK_TOOLINFO_EXTRA extra{};
    TOOLINFO info{};
    info.cbSize = cbRecord;
    if (cbRecord > KTK_TOOLINFO_SIZE)
        info.lParam = reinterpret_cast<LPARAM>(&extra);
    const INT_PTR nHit = pBar->OnToolHitTest(point, &info);
    if (KTKIsTextPointer(info.lpszText))
        std::free(info.lpszText);
    std::free(extra.lpszTitle);
    std::free(extra.lpszDescription);
    return nHit == -1 ? ToolRects{} : ToolRects{CRect(info.rect), CRect(extra.rcReference)};
}
